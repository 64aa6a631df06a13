/*
 * Turns the text of a JSON deployment file into one process-wide DeploySettings value and lets
 * command-line values replace parts of it. A load parses into a local value and stores it only
 * after every check has passed. The overrides call deploySettings() first, which guarantees that
 * the shared optional is filled, and then write into it. Order matters: a load replaces the whole
 * value, so an override made before it is lost.
 */
#include "app/models/DeploySettings.h"

#include <charconv>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/crypto/Signature.h"
#include "engine/platform/FileUtils.h"

namespace app {

namespace {
namespace jf = engine::jsonfile;
constexpr const char* kTag = "deploy";

// An empty optional means that nothing was loaded and makes deploySettings() read the shipped
// file. A filled one, even with default fields, stops that read.
struct State {
    std::optional<DeploySettings> settings;
};
State& state() {
    static State s;
    return s;
}

// The constant false lets a caller report and leave in one statement; with a null `error` the
// reason is dropped.
bool fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

// from_chars must consume the whole text, so "7701x", " 7701" and "" are refused; "70000" parses
// but fails the range. `out` keeps its value on failure.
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

// Padding may only be the last one or two characters: "QQ==" passes, while "Q=Q=" fails because
// three characters remain from its first '='. The length need not be a multiple of four, and an
// empty text passes.
bool isBase64(std::string_view text) {
    const size_t pad = text.find('=');
    if (pad != std::string_view::npos && (text.size() - pad > 2 || text.find_first_not_of('=', pad) != text.npos))
        return false;
    return text.substr(0, pad).find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/") ==
           std::string_view::npos;
}

// The host bridges' values; each is optional and keeps its default when absent.
bool readHostBridgeSettings(const jf::Fields& doc, DeploySettings& s) {
    int64_t v = 0;
    if (doc.has("login_type")) {
        if (!doc.integer("login_type", v, 0, 7))
            return false;
        // The range above still lets 2, 3 and 5 through, so the permitted values are tested one by
        // one.
        if (v != 0 && v != 1 && v != 4 && v != 6 && v != 7)
            return doc.fail("login_type", "must be 0, 1, 4, 6 or 7");
        s.login_type = int(v);
    }
    if (doc.has("uc_game_id")) {
        if (!doc.integer("uc_game_id", v, 0, INT32_MAX))
            return false;
        s.ucGameId = int(v);
    }
    // A reference, so the checks below see the text that the next call stores.
    const std::string& key = s.googlePlayPublicKey;
    if (!doc.string("googleplay_public_key", s.googlePlayPublicKey))
        return false;
    if (!key.empty() && (key.size() != 392 || !isBase64(key)))
        return doc.fail("googleplay_public_key", "must be 392 Base64 digits");
    return true;
}

// The login server, the server entry and the update bases, each an object of its own.
bool readPlaces(const jf::Fields& doc, DeploySettings& s, int64_t& port, int64_t& entryPort, int64_t& entryState) {
    const jf::Json *login = doc.object("login_server", true), *entry = doc.object("server_entry", true),
                   *bases = doc.object("update_bases", true);
    // All three objects must be there before the dereferences below.
    if (!login || !entry || !bases)
        return false;
    const jf::Place loginAt = doc.place().child("login_server"), entryAt = doc.place().child("server_entry"),
                    basesAt = doc.place().child("update_bases");
    const jf::Fields l(*login, loginAt, doc.problem()), e(*entry, entryAt, doc.problem()),
        b(*bases, basesAt, doc.problem());
    // The chain stops at the first bad value, whose reason lands in the problem object shared with
    // the caller. Ports and state go through 64-bit variables because their members are int; the
    // id is 64-bit already and is read in place.
    return l.string("host", s.loginHost, true, true) && l.integer("port", port, 1, 65535, true) &&
           e.string("name", s.serverEntry.name, true, true) && e.string("IP", s.serverEntry.IP, true, true) &&
           e.integer("Port", entryPort, 1, 65535, true) && e.integer("state", entryState, 1, 4, true) &&
           e.integer("id", s.serverEntry.id, 0, INT64_MAX, true) &&
           b.string("intranet", s.updateBaseIntranet, true, true) &&
           b.string("public", s.updateBasePublic, true, true) && b.string("public2", s.updateBasePublic2, true, true);
}
} // namespace

std::string DeploySettings::updateBase(int serverSign) const {
    // Tested before the override, so a sign such as 6 gives an empty text even when --update-base
    // was given.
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
    std::string syntax;
    const std::optional<jf::Json> doc = jf::parse(text, syntax);
    // Text such as "[]" parses but is no object; it is refused without the syntax detail, which
    // exists only when parsing failed.
    if (!doc || !doc->is_object())
        return refuse("not a JSON object" + (doc ? std::string() : " (" + syntax + ")"));
    DeploySettings s;
    int64_t port = 0, entryPort = 0, entryState = 0, sign = 0;
    const jf::Place top;
    jf::Problem problem;
    const jf::Fields fields(*doc, top, problem);
    const bool ok = readPlaces(fields, s, port, entryPort, entryState) &&
                    fields.integer("ServerSign", sign, 0, 5, true) && fields.string("channel", s.channel, true, true) &&
                    fields.string("update_public_key", s.updatePublicKey, true, true) &&
                    readHostBridgeSettings(fields, s);
    if (!ok)
        return refuse(problem.text());
    for (const std::string* base : {&s.updateBaseIntranet, &s.updateBasePublic, &s.updateBasePublic2})
        if (!isUrl(*base))
            return refuse("update base " + *base + " is not an http or https address");
    // Only tests that the key can be parsed; the settings keep its hex text.
    if (!engine::parsePublicKey(s.updatePublicKey))
        return refuse("update_public_key is not 64 hex digits");
    // These casts lose nothing: the reads above bounded the ports to 65535, the state to 4 and the
    // sign to 5.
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
    // The only write to the shared state here, so a failed load leaves the former settings in
    // force. A successful one also clears updateBaseOverride, which the parser never sets.
    state().settings = std::move(*parsed);
    engine::logInfo(kTag, "deployment settings from ", path);
    return true;
}

// A caller that keeps the reference sees later loads and overrides, since they assign into the
// same object; resetDeploySettings() destroys that object.
const DeploySettings& deploySettings() {
    State& s = state();
    if (!s.settings) {
        auto* files = engine::FileUtils::getInstance();
        const std::string path = files->getResourceRoot() + kDeployFile;
        std::string why;
        if (!loadDeploySettings(path, &why)) {
            engine::logError(kTag, "no deployment settings (", why, "); nothing will be dialled");
            // Storing defaults also ends the retries: later calls return this empty host and port
            // 0 without reading the file again.
            s.settings = DeploySettings{};
        }
    }
    return *s.settings;
}

bool overrideLoginServer(std::string_view hostPort, std::string* error) {
    // The last colon splits the text, so "::1:7701" gives host "::1" and port 7701.
    const size_t colon = hostPort.rfind(':');
    int port = 0;
    if (colon == std::string_view::npos || colon == 0 || !parsePort(hostPort.substr(colon + 1), port))
        return fail(error, "--login-server needs HOST:PORT with a port from 1 to 65535");
    // Called for its effect: it fills the optional that the next lines dereference.
    deploySettings();
    state().settings->loginHost = std::string(hostPort.substr(0, colon));
    state().settings->loginPort = port;
    return true;
}

bool overrideUpdateBase(std::string_view url, std::string* error) {
    if (!isUrl(url))
        return fail(error, "--update-base needs an http:// or https:// address");
    deploySettings();
    // The three bases from the file stay as they are; updateBase() prefers this value for each
    // sign from 0 to 5.
    state().settings->updateBaseOverride = std::string(url);
    return true;
}

// The file goes first because loading it would wipe the single values. Steps are not rolled back:
// a bad update base leaves the new file and login server in force.
bool applyDeployOptions(const std::string& deployFile, const std::string& loginServer, const std::string& updateBase,
                        std::string* error) {
    if (!deployFile.empty() && !loadDeploySettings(deployFile, error))
        return false;
    if (!loginServer.empty() && !overrideLoginServer(loginServer, error))
        return false;
    return updateBase.empty() || overrideUpdateBase(updateBase, error);
}

// Stores the value as given, without the parser's checks on addresses, key or ranges.
void setDeploySettings(DeploySettings settings) {
    state().settings = std::move(settings);
}

void resetDeploySettings() {
    state().settings.reset();
}

} // namespace app
