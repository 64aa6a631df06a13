#include "app/models/DeploySettings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
using json = nlohmann::json;
constexpr const char* kTag = "deploy";

struct State {
    std::optional<DeploySettings> settings;
};
State& state() {
    static State s;
    return s;
}

bool fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

bool parsePort(std::string_view text, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 1 || v > 65535)
        return false;
    out = v;
    return true;
}

bool isUrl(std::string_view url) {
    return (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
}

// Field readers: each names the field it refused.
bool getText(const json& o, const char* key, std::string& out, std::string* error, bool allowEmpty = false) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string())
        return fail(error, std::string(key) + " must be a text");
    out = it->get<std::string>();
    if (!allowEmpty && out.empty())
        return fail(error, std::string(key) + " must not be empty");
    return true;
}
bool getInt(const json& o, const char* key, int64_t low, int64_t high, int64_t& out, std::string* error) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer())
        return fail(error, std::string(key) + " must be a whole number");
    out = it->get<int64_t>();
    if (out < low || out > high)
        return fail(error, std::string(key) + " must lie in " + std::to_string(low) + ".." + std::to_string(high));
    return true;
}
bool getObject(const json& o, const char* key, const json*& out, std::string* error) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_object())
        return fail(error, std::string(key) + " must be an object");
    out = &*it;
    return true;
}
bool isBase64(std::string_view text) {
    const size_t pad = text.find('=');
    if (pad != std::string_view::npos && (text.size() - pad > 2 || text.find_first_not_of('=', pad) != text.npos))
        return false;
    return text.substr(0, pad).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") ==
           std::string_view::npos;
}

// The host bridges' values; each is optional and keeps its default when absent.
bool readHostBridgeSettings(const json& doc, DeploySettings& s, std::string* error) {
    int64_t v = 0;
    if (doc.contains("login_type")) {
        if (!getInt(doc, "login_type", 0, 7, v, error))
            return false;
        if (v != 0 && v != 1 && v != 4 && v != 6 && v != 7)
            return fail(error, "login_type must be 0, 1, 4, 6 or 7");
        s.login_type = int(v);
    }
    if (doc.contains("uc_game_id")) {
        if (!getInt(doc, "uc_game_id", 0, INT32_MAX, v, error))
            return false;
        s.ucGameId = int(v);
    }
    if (doc.contains("googleplay_public_key")) {
        if (!getText(doc, "googleplay_public_key", s.googlePlayPublicKey, error, true))
            return false;
        const std::string& key = s.googlePlayPublicKey;
        if (!key.empty() && (key.size() != 392 || !isBase64(key)))
            return fail(error, "googleplay_public_key must be 392 Base64 digits");
    }
    return true;
}
} // namespace

std::string DeploySettings::updateBase(int serverSign) const {
    if (serverSign < 0 || serverSign > 5)
        return {};
    if (updateBaseOverride)
        return *updateBaseOverride;
    if (serverSign == 0)
        return updateBaseIntranet;
    return serverSign == 5 ? updateBasePublic2 : updateBasePublic;
}

std::optional<DeploySettings> parseDeploySettings(std::string_view text, std::string* error) {
    auto refuse = [&](std::string why) -> std::optional<DeploySettings> {
        fail(error, std::move(why));
        return std::nullopt;
    };
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return refuse("not a JSON object");
    DeploySettings s;
    const json *login = nullptr, *entry = nullptr, *bases = nullptr;
    int64_t port = 0, entryPort = 0, entryState = 0, sign = 0;
    const bool ok =
        getObject(doc, "login_server", login, error) && getText(*login, "host", s.loginHost, error) &&
        getInt(*login, "port", 1, 65535, port, error) && getObject(doc, "server_entry", entry, error) &&
        getText(*entry, "name", s.serverEntry.name, error) && getText(*entry, "IP", s.serverEntry.IP, error) &&
        getInt(*entry, "Port", 1, 65535, entryPort, error) && getInt(*entry, "state", 1, 4, entryState, error) &&
        getInt(*entry, "id", 0, INT64_MAX, s.serverEntry.id, error) && getObject(doc, "update_bases", bases, error) &&
        getText(*bases, "intranet", s.updateBaseIntranet, error) &&
        getText(*bases, "public", s.updateBasePublic, error) &&
        getText(*bases, "public2", s.updateBasePublic2, error) && getInt(doc, "ServerSign", 0, 5, sign, error) &&
        getText(doc, "channel", s.channel, error) && getText(doc, "update_public_key", s.updatePublicKey, error);
    if (!ok || !readHostBridgeSettings(doc, s, error))
        return std::nullopt;
    for (const std::string* base : {&s.updateBaseIntranet, &s.updateBasePublic, &s.updateBasePublic2})
        if (!isUrl(*base))
            return refuse("update base " + *base + " is not an http or https address");
    if (!engine::parsePublicKey(s.updatePublicKey))
        return refuse("update_public_key is not 64 hex digits");
    s.loginPort = int(port);
    s.serverEntry.Port = int(entryPort);
    s.serverEntry.state = int(entryState);
    s.ServerSign = int(sign);
    return s;
}

bool loadDeploySettings(const std::string& path, std::string* error) {
    const std::optional<std::string> text = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!text)
        return fail(error, "cannot read " + path);
    std::string why;
    std::optional<DeploySettings> parsed = parseDeploySettings(*text, &why);
    if (!parsed)
        return fail(error, path + ": " + why);
    state().settings = std::move(*parsed);
    engine::logInfo(kTag, "deployment settings from ", path);
    return true;
}

const DeploySettings& deploySettings() {
    State& s = state();
    if (!s.settings) {
        auto* files = engine::FileUtils::getInstance();
        const std::string path = files->getResourceRoot() + kDeployFile;
        std::string why;
        if (!loadDeploySettings(path, &why)) {
            engine::logError(kTag, "no deployment settings (", why, "); nothing will be dialled");
            s.settings = DeploySettings{};
        }
    }
    return *s.settings;
}

bool overrideLoginServer(std::string_view hostPort, std::string* error) {
    const size_t colon = hostPort.rfind(':');
    int port = 0;
    if (colon == std::string_view::npos || colon == 0 || !parsePort(hostPort.substr(colon + 1), port))
        return fail(error, "--login-server needs HOST:PORT with a port from 1 to 65535");
    deploySettings();
    state().settings->loginHost = std::string(hostPort.substr(0, colon));
    state().settings->loginPort = port;
    return true;
}

bool overrideUpdateBase(std::string_view url, std::string* error) {
    if (!isUrl(url))
        return fail(error, "--update-base needs an http:// or https:// address");
    deploySettings();
    state().settings->updateBaseOverride = std::string(url);
    return true;
}

bool applyDeployOptions(const std::string& deployFile, const std::string& loginServer, const std::string& updateBase,
                        std::string* error) {
    if (!deployFile.empty() && !loadDeploySettings(deployFile, error))
        return false;
    if (!loginServer.empty() && !overrideLoginServer(loginServer, error))
        return false;
    return updateBase.empty() || overrideUpdateBase(updateBase, error);
}

void setDeploySettings(DeploySettings settings) {
    state().settings = std::move(settings);
}

void resetDeploySettings() {
    state().settings.reset();
}

} // namespace app
