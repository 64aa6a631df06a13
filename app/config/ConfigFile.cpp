#include "app/config/ConfigFile.h"

namespace app::configfile {

using nlohmann::json;

std::string searchName(std::string_view table) {
    return "config/" + std::string(table) + ".json";
}

std::string shippedPath(std::string_view name) {
    return engine::FileUtils::getInstance()->getResourceRoot() + "src/" + std::string(name);
}

std::vector<std::string> candidates(std::string_view name) {
    std::vector<std::string> out;
    std::string found = engine::FileUtils::getInstance()->fullPathForFilename(name);
    if (!found.empty())
        out.push_back(found);
    std::string shipped = shippedPath(name);
    // The search paths normally find the shipped copy itself; reading it twice tells nothing new.
    if (found != shipped && engine::FileUtils::getInstance()->isFileExist(shipped))
        out.push_back(shipped);
    if (out.empty())
        out.push_back(shipped); // so that the missing file is logged
    return out;
}

std::optional<json> readRows(const std::string& path, std::string& why) {
    auto text = engine::FileUtils::getInstance()->getDataFromFile(path);
    if (!text) {
        why = "cannot be read";
        return std::nullopt;
    }
    json rows = json::parse(*text, nullptr, false);
    if (rows.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    if (!rows.is_array()) {
        why = "is not a JSON array of rows";
        return std::nullopt;
    }
    return rows;
}

bool getText(const json& row, const char* field, std::string& out, std::string& why, bool optional) {
    auto it = row.find(field);
    if (it == row.end()) {
        if (optional)
            return true;
        why = std::string("has no field ") + field;
        return false;
    }
    if (!it->is_string()) {
        why = std::string("field ") + field + " is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool getInt(const json& row, const char* field, int64_t& out, std::string& why) {
    auto it = row.find(field);
    if (it == row.end()) {
        why = std::string("has no field ") + field;
        return false;
    }
    if (!it->is_number_integer()) {
        why = std::string("field ") + field + " is not a whole number";
        return false;
    }
    out = it->get<int64_t>();
    return true;
}

bool getTextList(const json& row, const char* field, std::vector<std::string>& out, std::string& why) {
    auto it = row.find(field);
    if (it == row.end() || !it->is_array()) {
        why = std::string("field ") + field + " is not a list";
        return false;
    }
    std::vector<std::string> items;
    for (const auto& item : *it) {
        if (!item.is_string()) {
            why = std::string("field ") + field + " holds a value that is not a string";
            return false;
        }
        items.push_back(item.get<std::string>());
    }
    out = std::move(items);
    return true;
}

bool getInt(const json& row, const char* field, int& out, std::string& why) {
    int64_t wide = 0;
    if (!getInt(row, field, wide, why))
        return false;
    if (wide < INT32_MIN || wide > INT32_MAX) {
        why = std::string("field ") + field + " is out of range";
        return false;
    }
    out = int(wide);
    return true;
}

namespace {
bool getChannels(const json& row, const char* field, size_t minCount, size_t maxCount, uint8_t* out, std::string& why) {
    auto it = row.find(field);
    bool good = it != row.end() && it->is_array() && it->size() >= minCount && it->size() <= maxCount;
    for (size_t i = 0; good && i < it->size(); ++i) {
        const auto& c = (*it)[i];
        good = c.is_number_integer() && c.get<int64_t>() >= 0 && c.get<int64_t>() <= 255;
        if (good)
            out[i] = uint8_t(c.get<int64_t>());
    }
    if (!good)
        why = std::string("field ") + field + " is not a colour of whole numbers 0 to 255";
    return good;
}
} // namespace

bool getColor3(const json& row, const char* field, engine::Color3B& out, std::string& why) {
    uint8_t c[3] = {};
    if (!getChannels(row, field, 3, 3, c, why))
        return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool getColor4(const json& row, const char* field, engine::Color4B& out, std::string& why) {
    uint8_t c[4] = {0, 0, 0, 255};
    if (!getChannels(row, field, 3, 4, c, why))
        return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string rowName(const json& row, size_t index) {
    std::string at = std::to_string(index + 1);
    if (row.is_object()) {
        for (const char* k : {"key", "id"}) {
            auto it = row.find(k);
            if (it != row.end() && (it->is_string() || it->is_number()))
                return at + " (" + it->dump() + ")";
        }
    }
    return at;
}

} // namespace app::configfile
