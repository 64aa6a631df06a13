/*
 * Keeps settings as one JSON object in memory, filled from disk when the shared instance is first
 * asked for. Getters read that object and return the caller's fallback when the key is missing or
 * holds another type. Setters go through set, which marks the store dirty only on a real change,
 * and flush writes the whole object back when it is dirty. Changes reach the disk only through
 * flush, which destroyInstance also calls.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
UserDefault* g_store = nullptr;
}

UserDefault* UserDefault::getInstance() {
    if (!g_store)
        g_store = new UserDefault(FileUtils::getInstance()->getWritablePath() + kFileName);
    return g_store;
}

void UserDefault::destroyInstance() {
    if (!g_store)
        return;
    // Has to come before the delete, because values set since the last flush live only in this
    // object.
    g_store->flush();
    delete g_store;
    g_store = nullptr;
}

UserDefault::UserDefault(std::string path) : path_(std::move(path)) {
    load();
}

void UserDefault::load() {
    auto data = FileUtils::getInstance()->getDataFromFile(path_);
    if (!data)
        return; // first start
    // With exceptions off, unreadable text gives a discarded value. That is not an object, so it
    // takes the same path below as valid JSON of another kind, such as an array.
    nlohmann::json parsed = nlohmann::json::parse(*data, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
        values_ = std::move(parsed);
        return;
    }
    // Keep the damaged file for a look later; start empty so the client still runs.
    std::string aside = path_ + ".corrupt";
    // Frees the name for the rename, so only the newest damaged copy is kept.
    FileUtils::getInstance()->removeFile(aside);
    FileUtils::getInstance()->renameFile(path_, aside);
    logError("UserDefault", "damaged store ", path_, " (", data->size(), " bytes) kept as ", aside, "; starting empty");
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int64_t UserDefault::getIntegerForKey(const std::string& key, int64_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return fallback;
    if (it->is_number_integer())
        return it->get<int64_t>();
    // The cast cuts towards zero: a stored 3.7 reads as 3.
    if (it->is_number_float())
        return int64_t(it->get<double>());
    return fallback;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : fallback;
}

void UserDefault::set(const std::string& key, nlohmann::json value) {
    // Setting an equal value leaves dirty_ alone and so causes no write. Numbers compare by value:
    // setting 1.0 over a stored 1 keeps the integer, which getDoubleForKey still reads.
    auto it = values_.find(key);
    if (it != values_.end() && *it == value)
        return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, value);
}
void UserDefault::setIntegerForKey(const std::string& key, int64_t value) {
    set(key, value);
}
void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, value);
}
void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    if (values_.erase(key))
        dirty_ = true;
}

bool UserDefault::flush() {
    if (!dirty_)
        return true;
    // Invalid UTF-8 in a string value is replaced rather than failing the whole write.
    std::string text = values_.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileUtils::getInstance()->writeFileAtomic(text, path_))
        return false;
    dirty_ = false;
    return true;
}

} // namespace engine
