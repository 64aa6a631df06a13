/*
 * Decides the pixel format of a texture from its path: the path's own row in the table, or else
 * the current default. The table is read on first lookup and kept until resetTextureConfig, while
 * the default can change at any time without touching the rows.
 */
#include "app/config/textureConfig.h"

#include <optional>

#include "app/config/ConfigFile.h"

namespace app {

engine::PixelFormat GOLBAL_DEFAULT_PIXELFORMAT = engine::PixelFormat::RGBA8888;

namespace {

using FormatTable = std::map<std::string, engine::PixelFormat, std::less<>>;

std::optional<FormatTable>& table() {
    static std::optional<FormatTable> t;
    return t;
}

// Names must match exactly, and out is left unchanged when none does.
bool parseFormat(std::string_view name, engine::PixelFormat& out) {
    for (auto f : {engine::PixelFormat::RGBA8888, engine::PixelFormat::RGBA4444, engine::PixelFormat::RGB565}) {
        if (name == engine::pixelFormatName(f)) {
            out = f;
            return true;
        }
    }
    return false;
}

bool addRow(const nlohmann::json& row, FormatTable& into, std::string& why) {
    std::string key, format;
    if (!configfile::getText(row, "key", key, why) || !configfile::getText(row, "PixelFormat", format, why))
        return false;
    engine::PixelFormat f{};
    if (!parseFormat(format, f)) {
        why = "PixelFormat " + format + " is not RGBA8888, RGBA4444 or RGB565";
        return false;
    }
    // emplace keeps the first row of a key and reports the second, so a duplicate is refused
    // rather than overwriting.
    if (!into.emplace(std::move(key), f).second) {
        why = "repeats a key";
        return false;
    }
    return true;
}

} // namespace

void loadTextureConfig() {
    if (table())
        return;
    // Even an empty result counts as loaded, so the file is not read again before a reset.
    table() = loadConfigTable<FormatTable>("textureConfig", addRow);
}

void resetTextureConfig() {
    table().reset();
    GOLBAL_DEFAULT_PIXELFORMAT = engine::PixelFormat::RGBA8888;
}

const FormatTable& textureConfig() {
    loadTextureConfig();
    return *table();
}

void setTextureDefaultPixelFormat(engine::PixelFormat format) {
    GOLBAL_DEFAULT_PIXELFORMAT = format;
}

engine::PixelFormat getTexturePixelFormat(std::string_view path) {
    const auto& t = textureConfig();
    auto it = t.find(path);
    return it != t.end() ? it->second : GOLBAL_DEFAULT_PIXELFORMAT;
}

} // namespace app
