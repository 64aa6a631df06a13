/*
 * Keeps one map, shared by the whole program, of how many ResHold objects hold each resource key,
 * and calls release_res when a key's count runs out.
 */
#include "app/commonLib/ResHold.h"

#include <map>

#include "app/commonLib/resReleaseLogicByFile.h"

namespace app {

namespace {
std::map<std::string, int, std::less<>>& counts() {
    static std::map<std::string, int, std::less<>> n;
    return n;
}
} // namespace

ResHold::ResHold(std::string key) : key_(std::move(key)) {
    if (!key_.empty())
        ++counts()[key_];
}

ResHold::~ResHold() {
    release();
}

ResHold::ResHold(ResHold&& other) noexcept : key_(std::move(other.key_)) {
    other.key_.clear();
}

ResHold& ResHold::operator=(ResHold&& other) noexcept {
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        other.key_.clear();
    }
    return *this;
}

void ResHold::release() {
    if (key_.empty())
        return;
    // The key leaves the object first, so a second release(), or the destructor after it, finds
    // nothing to give back.
    const std::string key = std::move(key_);
    key_.clear();
    auto it = counts().find(key);
    // With two holders the count goes from 2 to 1 and the resource stays.
    if (it == counts().end() || --it->second > 0)
        return;
    counts().erase(it);
    release_res(key);
}

int ResHold::holders(std::string_view key) {
    auto it = counts().find(key);
    return it == counts().end() ? 0 : it->second;
}

} // namespace app
