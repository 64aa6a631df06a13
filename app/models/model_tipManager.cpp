/*
 * Keeps a map from tip id to flag and tells the markers to read it again through a payload-free
 * event. A server reply is checked entry by entry and ends in one event for the whole batch,
 * whereas setTipState fires for its single write and writeTipState stores silently. The
 * constructor seeds the map, which decides what a reply can touch, since a reply updates existing
 * keys and adds none.
 */
#include "app/models/model_tipManager.h"

#include "app/commonLib/GlobalEvent.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "model_tipManager";

void fireChange() {
    dispatchGlobaleEvent(model_tipManager::kModule, model_tipManager::kChangeEvent);
}

// A flag as the server may send it: the whole number 0 or 1.
std::optional<int> flagOf(const Value& state) {
    if (!state.isNumber())
        return std::nullopt;
    const double v = state.asNumber();
    // Compared before the cast, so 0.5 is refused instead of being cut to 0.
    if (v != 0 && v != 1)
        return std::nullopt;
    return int(v);
}
} // namespace

model_tipManager::model_tipManager() {
    for (std::string_view id : kTipIds)
        _tipMap.emplace(id, 0);
}

void model_tipManager::updateTipsWithServerMsg(const Value& msgData) {
    const Value tipsInfo = msgData.get("tipsInfo");
    if (!tipsInfo.isTable()) {
        engine::logError(kTag, "hint flags without a tipsInfo table; nothing changed");
        return;
    }
    // An entry of the wrong form is the server's fault for that tip alone: it keeps its state and
    // the others still land.
    for (const auto& [key, state] : tipsInfo.entries()) {
        auto it = key.isText() ? _tipMap.find(key.asText()) : _tipMap.end();
        if (it == _tipMap.end()) {
            engine::logDebug(kTag, "hint flag for an unknown tip id ", key.isText() ? key.asText() : key.typeName(),
                             " ignored");
            continue;
        }
        const std::optional<int> flag = flagOf(state);
        if (!flag) {
            engine::logError(kTag, "hint flag ", it->first, " is not 0 or 1 (",
                             state.isNumber() ? std::to_string(state.asNumber()) : state.typeName(),
                             "); that tip keeps its state");
            continue;
        }
        it->second = *flag;
    }
    // Fires even when every entry was ignored or refused.
    fireChange();
}

void model_tipManager::setTipState(const std::string& tipId, int state) {
    writeTipState(tipId, state);
    fireChange();
}

void model_tipManager::writeTipState(const std::string& tipId, int state) {
    // Adds an id the map lacks, and from then on a server reply can set that id too.
    _tipMap[tipId] = state;
}

std::optional<int> model_tipManager::getTipState(std::string_view tipId) const {
    auto it = _tipMap.find(tipId);
    if (it == _tipMap.end())
        return std::nullopt;
    return it->second;
}

} // namespace app
