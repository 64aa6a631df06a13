/*
 * Turns the update server's texts into checked structures and does the arithmetic on version names
 * and sizes. Each reader follows one path: readTable parses the text, helpers test the fields, and
 * a shared Check keeps the first reason for refusal, which refused() logs before returning
 * nothing. A caller therefore gets a complete structure or none. VersionInfo then answers which
 * step follows a resource version and how many bytes remain, and the last functions build the
 * package's file name and the size text.
 */
#include "app/update/UpdateFiles.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/commonLib/serialize.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "update";

// ---------------------------------------------------------------- version names

bool isDottedDigits(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.')
        return false;
    char last = '.';
    for (char c : s) {
        if (c == '.' && last == '.')
            return false;
        if (c != '.' && (c < '0' || c > '9'))
            return false;
        last = c;
    }
    return true;
}

// Two runs of digits as numbers of any length: leading zeros aside, the longer is larger.
int compareDigits(std::string_view a, std::string_view b) {
    while (a.size() > 1 && a.front() == '0')
        a.remove_prefix(1);
    while (b.size() > 1 && b.front() == '0')
        b.remove_prefix(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// ---------------------------------------------------------------- reading helpers

// Collects the first reason a file is refused, for one log line.
struct Check {
    std::string_view what;
    std::string why;
    // Returns false so that a caller can record the reason and fail in one expression. Later
    // reasons are dropped, since they may only follow from the first.
    bool fail(std::string reason) {
        if (why.empty())
            why = std::move(reason);
        return false;
    }
    template <typename T> std::optional<T> refused() {
        engine::logError(kTag, what, " refused: ", why);
        return std::nullopt;
    }
};

// Both bounds are inclusive, and the upper one also rejects infinity; NaN fails the floor
// comparison. Callers use 9.0e15 as a limit because it lies below 2^53, where a double still holds
// every whole number exactly.
bool isWhole(const Value& v, double low, double high) {
    if (!v.isNumber())
        return false;
    const double n = v.asNumber();
    return std::floor(n) == n && n >= low && n <= high;
}

// A table whose keys are exactly 1..n.
bool isList(const Value& v) {
    return v.isTable() && v.length() == v.size();
}

// With allowEmpty the key must still be present as a text: an empty address passes, a missing one
// does not. On failure `out` is left unchanged.
bool getText(Check& c, const Value& t, const char* key, std::string& out, bool allowEmpty = false) {
    const Value v = t.get(key);
    if (!v.isText())
        return c.fail(std::string(key) + " is not a text");
    if (!allowEmpty && v.asText().empty())
        return c.fail(std::string(key) + " is empty");
    out = v.asText();
    return true;
}

// `where` is the entry's path inside the file, so that the log line points at the faulty row, for
// example "[2].GAME_SERVER_LIST[3].Port is not a port". The name may be empty, the address may
// not.
bool serverEntry(Check& c, const Value& row, const std::string& where) {
    if (!row.isTable())
        return c.fail(where + " is not a table");
    if (!row.get("name").isText())
        return c.fail(where + ".name is not a text");
    if (!row.get("IP").isText() || row.get("IP").asText().empty())
        return c.fail(where + ".IP is not an address");
    if (!isWhole(row.get("Port"), 1, 65535))
        return c.fail(where + ".Port is not a port");
    if (!isWhole(row.get("state"), 1, 4))
        return c.fail(where + ".state is not 1 to 4");
    if (!isWhole(row.get("id"), 0, 9.0e15))
        return c.fail(where + ".id is not a whole number");
    return true;
}

bool serverList(Check& c, const Value& info, int kind) {
    const std::string where = "[" + std::to_string(kind) + "]";
    const Value list = info.get(kind);
    if (!list.isTable())
        return c.fail("server list " + where + " is missing");
    if (!list.get("LS_IP").isText() || list.get("LS_IP").asText().empty())
        return c.fail(where + ".LS_IP is not an address");
    if (!isWhole(list.get("LS_PORT"), 1, 65535))
        return c.fail(where + ".LS_PORT is not a port");
    const Value servers = list.get("GAME_SERVER_LIST");
    if (!isList(servers))
        return c.fail(where + ".GAME_SERVER_LIST is not a list");
    // One bad entry refuses the list, and with it the whole file. An empty list passes, as the
    // loop then never runs.
    for (size_t i = 1; i <= servers.length(); ++i)
        if (!serverEntry(c, servers.get(double(i)), where + ".GAME_SERVER_LIST[" + std::to_string(i) + "]"))
            return false;
    return true;
}

// Returns the value even when it is no table. The reason is already recorded in `c` by then, so
// callers test isTable() before they ask for fields.
Value readTable(Check& c, std::string_view text) {
    Value v = unserialize(text);
    if (!v.isTable())
        c.fail(text.empty() ? "the file is empty" : "the file does not read as a table");
    return v;
}
} // namespace

int compareVersionNames(std::string_view a, std::string_view b) {
    if (isDottedDigits(a) && isDottedDigits(b)) {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            // The last part has no dot after it, so min turns npos into the end of the name. The
            // index then moves past the end and stops the loop.
            const size_t ei = std::min(a.find('.', i), a.size()), ej = std::min(b.find('.', j), b.size());
            if (int c = compareDigits(a.substr(i, ei - i), b.substr(j, ej - j)); c != 0)
                return c;
            i = ei + 1;
            j = ej + 1;
        }
        // All shared parts were equal here, so a name with parts left is the larger. For "1.0" and
        // "1.0.0", two rounds match, only the second has a part left, and the result is -1.
        const bool aLeft = i < a.size(), bLeft = j < b.size();
        return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Matches the exact text, not the numeric order: "0.0.06" finds no step that starts at "0.0.6". If
// two steps share a start, the first one wins. The pointer refers into `steps` and is valid only
// while that vector is unchanged.
const VersionStep* VersionInfo::nextStep(std::string_view current) const {
    for (const VersionStep& s : steps)
        if (s.from == current)
            return &s;
    return nullptr;
}

double VersionInfo::remainingBytes(std::string_view current) const {
    double total = 0;
    std::set<std::string> seen;
    std::string at(current);
    while (const VersionStep* s = nextStep(at)) {
        // Stops a chain that loops. With 0.0.6 to 0.0.7 (1572864 bytes) and 0.0.7 back to 0.0.6
        // (1048576 bytes), both sizes are added once, 2621440 in all, and the second visit to
        // 0.0.6 breaks out.
        if (!seen.insert(at).second)
            break;
        total += s->size;
        at = s->to;
    }
    return total;
}

std::optional<ServerInfoFile> readServerInfoFile(std::string_view text, std::string_view what) {
    Check c{what, {}};
    Value info = readTable(c, text);
    // Only receives the two payment addresses while they are checked; the result carries the whole
    // table instead.
    std::string url;
    // GameDescribe is shown, not trusted: the notice board skips what it cannot draw, so whatever
    // the notice holds it never costs the player the server list.
    const bool ok = info.isTable() && serverList(c, info, 1) && serverList(c, info, 2) &&
                    getText(c, info, "PAY_URL_360", url, true) && getText(c, info, "PAY_URL_UC", url, true);
    if (!ok)
        return c.refused<ServerInfoFile>();
    return ServerInfoFile{info};
}

std::optional<VersionInfo> readVersionInfo(std::string_view text, std::string_view what) {
    Check c{what, {}};
    Value t = readTable(c, text);
    VersionInfo v;
    bool ok =
        t.isTable() && getText(c, t, "version", v.version) && getText(c, t, "install_apk_url", v.install_apk_url, true);
    if (ok && !t.get("isMaintenance").isBool())
        ok = c.fail("isMaintenance is not true or false");
    if (ok && !isList(t.get("steps")))
        ok = c.fail("steps is not a list");
    if (ok) {
        v.isMaintenance = t.get("isMaintenance").asBool();
        const Value steps = t.get("steps");
        // `ok` in the condition ends the loop at the first bad step, and the partly filled `v` is
        // then discarded. An empty list of steps is accepted.
        for (size_t i = 1; ok && i <= steps.length(); ++i) {
            const Value s = steps.get(double(i));
            const std::string where = "steps[" + std::to_string(i) + "]";
            VersionStep step;
            if (!s.isTable() || !s.get("from").isText() || !s.get("to").isText() || !s.get("url").isText() ||
                s.get("from").asText().empty() || s.get("to").asText().empty() || s.get("url").asText().empty())
                ok = c.fail(where + " lacks from, to or url");
            else if (!isWhole(s.get("size"), 0, 9.0e15))
                ok = c.fail(where + ".size is not a number of bytes");
            else
                v.steps.push_back(
                    {s.get("from").asText(), s.get("to").asText(), s.get("url").asText(), s.get("size").asNumber()});
        }
    }
    if (!ok)
        return c.refused<VersionInfo>();
    return v;
}

std::optional<UpdateList> readUpdateList(std::string_view text, std::string_view what) {
    Check c{what, {}};
    Value t = readTable(c, text);
    UpdateList l;
    bool ok =
        t.isTable() && getText(c, t, "version", l.version) && getText(c, t, "res_download_url", l.res_download_url);
    // These four fields are optional: an absent one passes, but one of the wrong type refuses the
    // file.
    const Value replay = t.get("Replay_require"), restart = t.get("restartApp"), config = t.get("resConfig"),
                reload = t.get("RELOAD_RES");
    if (ok && !replay.isNone() && !replay.isBool())
        ok = c.fail("Replay_require is not true or false");
    // The limit of 1e9 keeps the later conversion to int within range.
    if (ok && !restart.isNone() && !isWhole(restart, 0, 1e9))
        ok = c.fail("restartApp is not a whole number");
    if (ok && !config.isNone() && !isList(config))
        ok = c.fail("resConfig is not a list");
    if (ok && !reload.isNone() && !isList(reload))
        ok = c.fail("RELOAD_RES is not a list");
    if (ok) {
        l.Replay_require = replay.asBool();
        l.restartApp = int(restart.asNumber(0));
        for (size_t i = 1; ok && i <= config.length(); ++i) {
            if (!config.get(double(i)).isText())
                ok = c.fail("resConfig[" + std::to_string(i) + "] is not a text");
            else
                l.resConfig.push_back(config.get(double(i)).asText());
        }
        for (size_t i = 1; ok && i <= reload.length(); ++i) {
            const Value sheet = reload.get(double(i));
            if (!sheet.get("plist").isText() || !sheet.get("image").isText())
                ok = c.fail("RELOAD_RES[" + std::to_string(i) + "] lacks plist or image");
            else
                l.RELOAD_RES.push_back({sheet.get("plist").asText(), sheet.get("image").asText()});
        }
    }
    if (!ok)
        return c.refused<UpdateList>();
    return l;
}

// An empty version name is refused like a missing one, so a returned name always has text.
std::optional<std::string> readResourceVersion(std::string_view text, std::string_view what) {
    Check c{what, {}};
    Value t = readTable(c, text);
    std::string version;
    if (!t.isTable() || !getText(c, t, "version", version))
        return c.refused<std::string>();
    return version;
}

// The result is empty when serialize yields no text.
std::string writeResourceVersion(const std::string& version) {
    return serialize(Value::record({{"version", version}})).value_or("");
}

std::string packageFileName(std::string_view version) {
    std::string name = "updatefile_";
    // The cast is needed because ispunct is undefined for negative char values, which non-ASCII
    // bytes can give. A slash counts as punctuation too, so the name cannot point into another
    // folder.
    for (char c : version)
        name.push_back(std::ispunct(static_cast<unsigned char>(c)) ? '_' : c);
    return name + ".zip";
}

std::string formatDownloadSize(double bytes) {
    // Written as a negation so that NaN also ends here.
    if (!(bytes > 0))
        return "0M";
    // Rounds up, so a single byte shows as "0.1M" and 1572864 bytes, exactly 15 tenths, as "1.5M".
    // The small subtraction keeps floating-point noise from pushing an exact tenth up to the next.
    const double tenths = std::ceil(bytes / (1024.0 * 1024.0) * 10.0 - 1e-9);
    char buf[40];
    // %g drops trailing zeros, so 20 tenths print as "2".
    std::snprintf(buf, sizeof buf, "%.14g", tenths / 10.0);
    return std::string(buf) + "M";
}

} // namespace app
