/*
 * Turns a folder describing one update channel into a signed tree of files that a server can hand
 * out. readScenarioFolder fills a Scenario from scenario.json, or from its defaults and the
 * version folders; writeScenario then replaces the channel's folder, zipping and signing each
 * package before the lists that give its address. The small builders return text in the client's
 * literal form, and textLiteral quotes the free text put into it. Failures travel as false or an
 * empty optional, with the reason in the caller's error string, and files already written by then
 * stay in place.
 */
#include "tools/scenario/UpdateScenario.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace updatescenario {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Returns false in every case, so that a caller can store the reason and leave in one statement; a
// null `error` drops the reason.
bool fail(std::string* error, std::string why) {
    if (error)
        *error = std::move(why);
    return false;
}

std::optional<Scenario> refuse(std::string* error, std::string why) {
    fail(error, std::move(why));
    return std::nullopt;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Dotted numbers part by part, anything else as text: the order the client applies versions in.
bool versionBefore(const std::string& a, const std::string& b) {
    // Only digits and dots count as a dotted number; an empty name or one such as "1.0b" makes the
    // whole comparison a text one.
    auto numeric = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789.") == std::string::npos;
    };
    if (!numeric(a) || !numeric(b))
        return a < b;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // A missing dot gives npos, which min turns into the end of the string, so the last part
        // is read like the others.
        const size_t ei = std::min(a.find('.', i), a.size()), ej = std::min(b.find('.', j), b.size());
        // The leading "0" lets an empty part count as zero. Comparing numbers puts "0.0.9" before
        // "0.0.10": the first two parts tie, then 9 < 10, where text order would put "0.0.10"
        // first.
        const unsigned long long x = std::stoull("0" + a.substr(i, ei - i)), y = std::stoull("0" + b.substr(j, ej - j));
        if (x != y)
            return x < y;
        i = ei + 1;
        j = ej + 1;
    }
    // With all shared parts equal, the version that has parts left is the later one: "1.0" comes
    // before "1.0.0". Equal versions give false both ways, as std::sort requires.
    return i < a.size() ? false : j < b.size();
}

// Names are relative to `folder` with forward slashes, ready to serve as zip entry names. Folders
// are not listed themselves, so an empty one leaves no trace.
Files folderFiles(const fs::path& folder) {
    Files files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file())
            files.emplace_back(fs::relative(it->path(), folder).generic_string(), readBytes(it->path()));
    // Directory iteration has no fixed order; sorting keeps the order of the zip entries the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string serverList(const Scenario& s) {
    std::string out = "{LS_IP = " + textLiteral(s.lsHost) + ", LS_PORT = " + std::to_string(s.lsPort) +
                      ",\n    GAME_SERVER_LIST = {\n";
    for (const Server& e : s.servers)
        out += "      {name = " + textLiteral(e.name) + ", IP = " + textLiteral(e.ip) +
               ", Port = " + std::to_string(e.port) + ", state = " + std::to_string(e.state) +
               ", id = " + std::to_string(e.id) + "},\n";
    return out + "    }}";
}

// `base` must come without a trailing slash, since the paths added here begin with one;
// writeScenario strips it.
std::string serverInfo(const Scenario& s, const std::string& base) {
    return "{\n  [1] = " + serverList(s) + ",\n  [2] = " + serverList(s) +
           ",\n  GameDescribe = {\n    {{color = {255, 224, 138}, size = 24, str = " +
           textLiteral("开发服务器 " + s.channel + " 频道") +
           "}},\n  },\n  PAY_URL_360 = " + textLiteral(base + "/pay/360") +
           ",\n  PAY_URL_UC = " + textLiteral(base + "/pay/uc") + ",\n}\n";
}

std::string updateList(const Package& p, const std::string& packageUrl) {
    std::string out = "{\n  version = " + textLiteral(p.version) +
                      ",\n  res_download_url = " + textLiteral(packageUrl) +
                      ",\n  Replay_require = " + (p.replayRequire ? "true" : "false") +
                      ",\n  restartApp = " + std::to_string(p.restartApp) + ",\n";
    // The member is left out altogether when there are no sheets, rather than written as an empty
    // table.
    if (!p.reloadRes.empty()) {
        out += "  RELOAD_RES = {\n";
        for (const Sheet& sheet : p.reloadRes)
            out += "    {plist = " + textLiteral(sheet.plist) + ", image = " + textLiteral(sheet.image) + "},\n";
        out += "  },\n";
    }
    return out + "}\n";
}

bool readPackages(const json& list, const fs::path& dir, Scenario& s, std::string* error) {
    if (!list.is_array())
        return fail(error, "packages must be a list");
    for (const json& p : list) {
        // The object test must come first, because value() throws on anything else. A missing
        // version becomes a null and is refused like a number would be.
        if (!p.is_object() || !p.value("version", json()).is_string())
            return fail(error, "each package needs a version");
        Package pkg;
        pkg.version = p["version"].get<std::string>();
        pkg.restartApp = p.value("restartApp", 0);
        pkg.replayRequire = p.value("Replay_require", false);
        for (const json& sheet : p.value("RELOAD_RES", json::array()))
            pkg.reloadRes.push_back({sheet.value("plist", ""), sheet.value("image", "")});
        // A listed version without a folder of its own keeps `folder` empty and still becomes a
        // package.
        if (fs::is_directory(dir / pkg.version))
            pkg.folder = (dir / pkg.version).string();
        s.packages.push_back(std::move(pkg));
    }
    return true;
}
} // namespace

std::string textLiteral(const std::string& text) {
    std::string out = "\"";
    // Bytes are taken as unsigned so that those of UTF-8 text, 128 and above, are not mistaken for
    // control characters and pass through unchanged.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(char(c));
        } else if (c < 32 || c == 127) {
            char buf[8];
            // Three digits are always written so that a digit following in the text cannot join
            // the escape: a newline and then "5" gives \0105, read as \010 and "5", while \105
            // would be another character.
            std::snprintf(buf, sizeof buf, "\\%03u", unsigned(c));
            out += buf;
        } else {
            out.push_back(char(c));
        }
    }
    return out + "\"";
}

std::optional<Scenario> readScenarioFolder(const std::string& folder, std::string* error) {
    Scenario s;
    const fs::path dir(folder);
    if (!fs::is_directory(dir))
        return refuse(error, folder + " is not a folder");
    const fs::path file = dir / "scenario.json";
    json doc = json::object();
    if (fs::exists(file)) {
        doc = json::parse(readBytes(file), nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            return refuse(error, file.string() + " is not a JSON object");
    }
    // The JSON accessors throw on a member of the wrong type and at() on a missing one; the catch
    // below turns these into a refusal, including those thrown inside readPackages.
    try {
        s.channel = doc.value("channel", s.channel);
        s.appVersion = doc.value("app_version", s.appVersion);
        s.isMaintenance = doc.value("isMaintenance", s.isMaintenance);
        s.firstVersion = doc.value("first", s.firstVersion);
        if (doc.contains("login_server")) {
            s.lsHost = doc["login_server"].value("host", s.lsHost);
            s.lsPort = doc["login_server"].value("port", s.lsPort);
        }
        if (doc.contains("servers")) {
            // A given list replaces the default server instead of adding to it, and each entry
            // must have all five members.
            s.servers.clear();
            for (const json& e : doc["servers"])
                s.servers.push_back({e.at("name").get<std::string>(), e.at("IP").get<std::string>(),
                                     e.at("Port").get<int>(), e.at("state").get<int>(), e.at("id").get<long long>()});
        }
        if (doc.contains("apk"))
            s.apk = readBytes(dir / doc["apk"].get<std::string>());
        if (doc.contains("packages")) {
            if (!readPackages(doc["packages"], dir, s, error))
                return std::nullopt;
        } else {
            // Used only when "packages" is absent: an empty list means no packages, even if
            // version folders exist.
            std::vector<std::string> versions;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_directory())
                    versions.push_back(entry.path().filename().string());
            std::sort(versions.begin(), versions.end(), versionBefore);
            for (const std::string& v : versions)
                s.packages.push_back({v, (dir / v).string(), {}, 0, false, {}});
        }
    } catch (const json::exception& e) {
        return refuse(error, file.string() + ": " + e.what());
    }
    return s;
}

bool writeZip(const std::string& path, const Files& entries, std::string* error) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        return fail(error, "cannot create " + path);
    for (const auto& [name, bytes] : entries) {
        // The bytes stay alive until zip_close, which reads them.
        zip_source_t* src = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        // A successful add hands the source over to the archive; after a failed one it is still
        // ours to free.
        if (!src || zip_file_add(zip, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src)
                zip_source_free(src);
            zip_discard(zip);
            return fail(error, "cannot add " + name + " to " + path);
        }
    }
    if (zip_close(zip) != 0) {
        // A failed zip_close leaves the archive open, so it has to be discarded to release it.
        zip_discard(zip);
        return fail(error, "cannot write " + path);
    }
    return true;
}

bool putSigned(const std::string& path, const std::string& bytes, const engine::SecretSeed& seed, std::string* error) {
    std::error_code ec;
    // The result is not checked here: if the folder could not be made, opening the file fails and
    // is reported below.
    fs::create_directories(fs::path(path).parent_path(), ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            return fail(error, "cannot write " + path);
    }
    // The block above has closed the stream by now, so the whole content is on file when it is
    // signed.
    return engine::signFile(path, seed, error);
}

bool writeScenario(const Scenario& s, const std::string& root, const std::string& baseUrl,
                   const engine::SecretSeed& seed, std::string* error) {
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    const fs::path channel = fs::path(root) / s.channel;
    const std::string channelUrl = base + "/" + s.channel + "/";
    std::error_code ec;
    // Clears the channel first, so that versions no longer in the scenario do not linger.
    fs::remove_all(channel, ec);
    fs::create_directories(channel, ec);
    if (ec)
        return fail(error, "cannot create " + channel.string());

    std::string steps;
    // Each step starts where the previous one ended: first version 0.0.6 with packages 0.0.7 and
    // 0.0.8 gives 0.0.6 to 0.0.7, then 0.0.7 to 0.0.8. The order of s.packages is therefore the
    // update order.
    std::string from = s.firstVersion;
    for (const Package& p : s.packages) {
        Files files = p.folder.empty() ? Files{} : folderFiles(p.folder);
        // Added after the folder's files, so that on an equal path these win: writeZip overwrites
        // the earlier entry.
        files.insert(files.end(), p.files.begin(), p.files.end());
        // A version.script brought along by the package is dropped, so the one in the zip always
        // names p.version.
        std::erase_if(files, [](const auto& f) { return f.first == "version.script"; });
        files.emplace_back("version.script", "{version = " + textLiteral(p.version) + "}\n");
        const fs::path zipPath = channel / p.version / "package.zip";
        fs::create_directories(zipPath.parent_path(), ec);
        if (!writeZip(zipPath.string(), files, error) || !engine::signFile(zipPath.string(), seed, error))
            return false;
        const std::string listUrl = channelUrl + p.version + "/updatelist.script";
        if (!putSigned((channel / p.version / "updatelist.script").string(),
                       updateList(p, channelUrl + p.version + "/package.zip"), seed, error))
            return false;
        // The size is read from the finished zip, so this has to follow writeZip.
        steps += "    {from = " + textLiteral(from) + ", to = " + textLiteral(p.version) +
                 ", url = " + textLiteral(listUrl) + ", size = " + std::to_string(fs::file_size(zipPath)) + "},\n";
        from = p.version;
    }
    if (!s.apk.empty() && !putSigned((channel / "tovek.apk").string(), s.apk, seed, error))
        return false;
    const std::string version =
        "{\n  version = " + textLiteral(s.appVersion) + ",\n  isMaintenance = " + (s.isMaintenance ? "true" : "false") +
        ",\n  install_apk_url = " + textLiteral(channelUrl + "tovek.apk") + ",\n  steps = {\n" + steps + "  },\n}\n";
    // The version file goes last, once the packages and lists its steps point to are in place.
    return putSigned((channel / "newres.script").string(), serverInfo(s, base), seed, error) &&
           putSigned((channel / "versionInfo.script").string(), version, seed, error);
}

} // namespace updatescenario
