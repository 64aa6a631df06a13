/*
 * Reads the kept server-info table and turns one of its lists into typed values. Loading checks
 * only that the file holds a table; UpDataMsLogic then tests the fields, leaving a bad login
 * address or port unset and dropping a bad row without losing the others.
 */
#include "app/models/ServerInfo.h"

#include <cmath>

#include "app/commonLib/serialize.h"
#include "app/update/GameUpdateConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
constexpr const char* kTag = "serverInfo";

// A value that is no number becomes NaN, which fails each comparison; 1.5 fails the floor test and
// infinity the upper bound.
bool wholeIn(const Value& v, double low, double high) {
    const double n = v.asNumber(NAN);
    return v.isNumber() && std::floor(n) == n && n >= low && n <= high;
}

std::optional<ServerEntry> readEntry(const Value& row) {
    if (!row.isTable())
        return std::nullopt;
    const Value name = row.get("name"), ip = row.get("IP"), port = row.get("Port"), state = row.get("state"),
                id = row.get("id");
    // The id limit lies below 2^53, about 9.007e15, up to which a double holds whole numbers
    // exactly. An empty name is accepted, an empty IP is not.
    if (!name.isText() || !ip.isText() || ip.asText().empty() || !wholeIn(port, 1, 65535) || !wholeIn(state, 1, 4) ||
        !wholeIn(id, 0, 9.0e15))
        return std::nullopt;
    return ServerEntry{name.asText(), ip.asText(), int(port.asNumber()), int(state.asNumber()), id.asInt()};
}
} // namespace

Value loadServerInfoFile() {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = updateRoot() + kServerInfoFile;
    if (!files->isFileExist(path))
        return {};
    Value info = unserialize(files->getStringFromFile(path));
    if (!info.isTable()) {
        engine::logError(kTag, path, " does not read as a table; the built-in server entry stays");
        return {};
    }
    return info;
}

std::optional<ServerInfoList> UpDataMsLogic(const Value& serverInfo, int showType) {
    const Value list = serverInfo.get(showType);
    if (!list.isTable())
        return std::nullopt;
    ServerInfoList out;
    if (list.get("LS_IP").isText() && !list.get("LS_IP").asText().empty())
        out.LS_IP = list.get("LS_IP").asText();
    if (wholeIn(list.get("LS_PORT"), 1, 65535))
        out.LS_PORT = int(list.get("LS_PORT").asNumber());
    for (const auto& [key, row] : list.get("GAME_SERVER_LIST").entries()) {
        // The key is bounded before it is cast to int below, so text keys, 0 and 1.5 are skipped;
        // the log shows -1 for a key that is no number.
        std::optional<ServerEntry> entry = wholeIn(key, 1, 1e6) ? readEntry(row) : std::nullopt;
        if (!entry) {
            engine::logError(kTag, "server list ", showType, ": entry ", key.isNumber() ? key.asNumber() : -1,
                             " is not a server entry; skipped");
            continue;
        }
        out.GAME_SERVER_LIST[int(key.asNumber())] = std::move(*entry);
    }
    return out;
}

} // namespace app
