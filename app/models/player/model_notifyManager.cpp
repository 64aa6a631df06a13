/*
 * Keeps notices whose text is completed when they are added, and raises a counter with each change
 * so that readers can notice stale rows.
 */
#include "app/models/player/model_notifyManager.h"

namespace app {

std::string model_notifyManager::substitute(std::string_view des, std::string_view target) {
    static constexpr std::string_view kMark = "$J";
    std::string out;
    out.reserve(des.size());
    size_t from = 0;
    // The search goes on behind the mark in `des`, so a target that itself contains "$J" is not
    // expanded again.
    for (size_t at; (at = des.find(kMark, from)) != std::string_view::npos; from = at + kMark.size()) {
        out.append(des.substr(from, at - from));
        out.append(target);
    }
    out.append(des.substr(from));
    return out;
}

void model_notifyManager::add(int64_t time, int64_t type, std::string_view des, std::string target) {
    // Must come before `target` is moved from below.
    std::string text = substitute(des, target);
    data.push_back({time, type, std::move(text), std::move(target)});
    ++generation;
}

bool model_notifyManager::removeAt(int64_t position) {
    if (position < 1 || position > int64_t(data.size()))
        return false;
    data.erase(data.begin() + (position - 1));
    ++generation;
    return true;
}

void model_notifyManager::clear() {
    data.clear();
    ++generation;
}

} // namespace app
