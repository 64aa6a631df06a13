#pragma once
// The key-value store: strings, integers, booleans and doubles by key, kept in one JSON
// file in the writable folder and written atomically on flush. A damaged file is set aside
// with the suffix ".corrupt" and the store starts empty.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    // Loads from the writable folder on first use.
    static UserDefault* getInstance();
    // Flushes and forgets the instance (the next getInstance reads the file again).
    static void destroyInstance();

    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;
    int64_t getIntegerForKey(const std::string& key, int64_t fallback = 0) const;
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    double getDoubleForKey(const std::string& key, double fallback = 0) const;
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int64_t value);
    void setBoolForKey(const std::string& key, bool value);
    void setDoubleForKey(const std::string& key, double value);
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const { return values_.contains(key); }

    // Writes the file if anything changed since the last flush; false when the write failed
    // (the values stay in memory and the next flush tries again).
    bool flush();
    const std::string& filePath() const { return path_; }

private:
    explicit UserDefault(std::string path);
    void load();
    void set(const std::string& key, nlohmann::json value);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
};

} // namespace engine
