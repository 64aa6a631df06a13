#pragma once
// Pieces the placeholder pack tools share: reading a table file as an array of rows, and the
// font library's session for drawing labels.
#include <SDL_ttf.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/JsonFields.h"
#include "engine/platform/FileUtils.h"

namespace packcommon {

// The table file at `path` as a JSON array of rows, or none with `error` saying why.
inline std::optional<nlohmann::json> readArray(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = engine::FileUtils::readWholeFile(path.string());
    if (!text) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::optional<nlohmann::json> rows = engine::jsonfile::parse(*text, error);
    if (!rows) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    if (!rows->is_array()) {
        error = path.string() + ": is not a JSON array of rows";
        return std::nullopt;
    }
    return rows;
}

// The font library, open for as long as the session lives.
class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_)
            TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

} // namespace packcommon
