// Every picture a shipped layout names, by file or by sprite frame, exists in the bundle as a file
// or as a frame of a shipped sprite sheet: a screen on the main road never falls back to a
// missing-image box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "build_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool isPicture(const std::string& s) {
    auto ends = [&](const char* tail) {
        const std::string t(tail);
        return s.size() > t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
    };
    return ends(".png") || ends(".jpg");
}

// The file names a layout gives to its widgets' pictures, with the first file naming each.
void collect(const json& node, const std::string& file, std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            const bool pictureKey =
                key == "image" || key == "normal" || key == "pressed" || key == "disabled" || key == "frame";
            if (pictureKey && value.is_string() && isPicture(value.get<std::string>()))
                out.emplace(value.get<std::string>(), file);
            else
                collect(value, file, out);
        }
    } else if (node.is_array()) {
        for (const json& v : node)
            collect(v, file, out);
    }
}

TEST(LayoutPictures, EveryPictureALayoutNamesIsShipped) {
    const fs::path res = fs::path(CLIENT_BUNDLE_DIR) / "res";
    std::set<std::string> frames;
    std::map<std::string, std::string> named;
    size_t layouts = 0;
    for (const auto& entry : fs::recursive_directory_iterator(res)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        const json doc = json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object())
            continue;
        if (doc.contains("frames") && doc["frames"].is_object()) {
            for (const auto& [name, rect] : doc["frames"].items())
                frames.insert(name);
            continue;
        }
        const std::string rel = fs::relative(entry.path(), res).string();
        if (rel.rfind("ui_", 0) == 0) {
            ++layouts;
            collect(doc, rel, named);
        }
    }
    ASSERT_GT(layouts, 50u);
    ASSERT_FALSE(named.empty());
    for (const auto& [picture, layout] : named)
        EXPECT_TRUE(fs::exists(res / picture) || frames.count(picture)) << layout << " names " << picture;
}

} // namespace
