#include "app/models/model_tipManager.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/net/ActivitorMsgs.h"

namespace app {

namespace {
void fireChange() {
    dispatchGlobaleEvent("model_tipManager", "tipStateChange");
}
} // namespace

model_tipManager::model_tipManager() {
    for (std::string_view id : kClientTipIds)
        _tipMap.emplace(id, 0);
    for (std::string_view id : msgwire::kGameHintTipIds)
        _tipMap.emplace(id, 0);
}

void model_tipManager::updateTipsWithServerMsg(const Value& msgData) {
    for (const auto& [key, state] : msgData.get("tipsInfo").entries()) {
        if (!key.isText() || !state.isNumber())
            continue;
        auto it = _tipMap.find(key.asText());
        if (it != _tipMap.end())
            it->second = int(state.asInt());
    }
    fireChange();
}

void model_tipManager::setTipState(const std::string& tipId, int state) {
    _tipMap[tipId] = state;
    fireChange();
}

std::optional<int> model_tipManager::getTipState(std::string_view tipId) const {
    auto it = _tipMap.find(tipId);
    if (it == _tipMap.end())
        return std::nullopt;
    return it->second;
}

} // namespace app
