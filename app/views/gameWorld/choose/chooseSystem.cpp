/*
 * Checks an opening request in full before it builds anything, then makes a picker, hands it the
 * request's settings and shows it. A refused request returns before anything is tracked or added
 * to the scene.
 */
#include "app/views/gameWorld/choose/chooseSystem.h"

#include "app/components/component_layerManager.h"
#include "app/views/ViewBase.h"
#include "app/views/gameWorld/choose/UI_Choose.h"
#include "app/views/gameWorld/mainPage/mainPageSystem.h"
#include "engine/base/Log.h"

namespace app {

chooseSystem::chooseSystem() : ScreenSystem("chooseSystem", {{"choose_ctrl", "open"}}) {}

UI_Choose* chooseSystem::choose() const {
    return dynamic_cast<UI_Choose*>(open_.view());
}

chooseSystem* chooseSystemOfRegistry() {
    return dynamic_cast<chooseSystem*>(chooseSystemInstance());
}

void chooseSystem::onOpen(const std::string&, const std::string&, const Value& payload) {
    const Value num = payload.isTable() ? payload.get("num") : Value();
    if (!num.isNumber()) {
        engine::logWarn(choose::kTag, "the picker's opening carries no limit (num): nothing opens");
        return;
    }
    const Value picks = payload.get("choose");
    std::vector<std::string> guids;
    if (!picks.isNone()) {
        if (!picks.isTable()) {
            engine::logWarn(choose::kTag, "the picker's opening carries a choose that is no list: nothing opens");
            return;
        }
        // List keys start at 1, so k runs from 1 to the length. An entry that is neither a text
        // nor a record with a text guid is dropped without a log: {"a", 5, {guid = "b"}} yields
        // "a" and "b".
        for (int64_t k = 1; k <= int64_t(picks.length()); ++k) {
            const Value pick = picks.get(Value(double(k)));
            const Value guid = pick.isTable() ? pick.get("guid") : pick;
            if (guid.isText())
                guids.push_back(guid.asText());
        }
    }
    mainPageSystem* main = MainPageSystemInstance();
    ViewBase* scene = main ? main->scene : nullptr;
    if (!scene) {
        engine::logError(choose::kTag, "no main page scene: the picker does not open");
        return;
    }
    auto picker = std::make_shared<UI_Choose>();
    open_.track(picker.get());
    scene->addChildToLayer(LAYER_ID_POPUP, picker, 0);
    // The mode and the picks go in before setMax, because setMax builds the first tab from them;
    // set afterwards, they would miss that build.
    if (payload.get("mode").isNumber())
        picker->setEquipMode(int(payload.get("mode").asInt()));
    if (!picks.isNone())
        picker->setChoose(std::move(guids), int(payload.get("type_").asInt(0)));
    picker->setMax(int(num.asInt()));
    picker->popOut();
}

} // namespace app
