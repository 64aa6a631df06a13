/*
 * Keeps the battle HUD on the battle layer and turns the end of a fight into a result popup.
 * onInitialize builds the panels, and the updata_ events then write into the labels found in them;
 * exit and skip buttons are added by separate calls. create_result shows the popup and passes the
 * end to the battle's mode, once until the exit event re-arms it. When the popup finishes, it asks
 * for the next battle with executebattle_request.
 */
#include "app/views/battlefield/control_zhandouui.h"

#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Battle.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/BattleSession.h"
#include "app/views/battlefield/UI_BattleResult.h"
#include "app/views/battlefield/control_Combat.h"
#include "engine/base/Log.h"
#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "zhandouui";
control_zhandouui* g_ui = nullptr;

engine::Size visible() {
    return engine::Director::getInstance()->getVisibleSize();
}

// Falls back to an empty node when the layout yields none, so callers can place and add the result
// without a null check.
engine::NodePtr panel(const char* layout) {
    engine::NodePtr n = engine::LayoutLoader::getInstance()->createNode(layout);
    return n ? n : engine::Node::create();
}

engine::Node* need(const engine::NodePtr& root, const char* layout, const char* name) {
    return base::need(root.get(), name, layout);
}

// A null node or one that is not a Text is ignored, so label updates that come before onInitialize
// have no effect.
void setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::ui::Text*>(node))
        t->setString(text);
}

void popupOpen(engine::Node* node) {
    if (!node)
        return;
    node->setScale(0.4f);
    node->setOpacity(0);
    node->runAction(engine::Spawn::create({engine::FadeIn::create(0.25), engine::ScaleTo::create(0.25, 1.0f)}));
}
} // namespace

control_zhandouui::control_zhandouui() {
    auto on = [this](const char* module, const char* event, GlobalEventCallback fn) {
        listeners_.push_back(createGlobalEventListener(module, event, std::move(fn)));
    };
    on("battlefield", "ui_initialize", [this](engine::EventCustom&) { onInitialize(); });
    on("battlefield", "create_result", [this](engine::EventCustom& e) {
        const auto* p = e.get<BattleResultEvent>();
        if (!p) {
            engine::logError(kTag, "a fight over without its result: nothing shown");
            return;
        }
        onCreateResult(p->BattleType, p->ResultData);
    });
    on("battlefield", "exit", [this](engine::EventCustom&) { onExit(); });
    on("battlefieldui", "updata_bout",
       [this](engine::EventCustom& e) { setText(info_bout, std::to_string(usedata(e).get(1).asInt(0))); });
    on("battlefieldui", "updata_info",
       [this](engine::EventCustom& e) { setText(info_des, usedata(e).get(1).asText("")); });
    on("battlefieldui", "updata_next_info", [this](engine::EventCustom& e) {
        const std::string text = usedata(e).get(1).asText("");
        setText(cutInfo, text);
        // An empty text hides the strip, any other shows it; there is no strip before
        // onInitialize.
        if (UI_CutView)
            UI_CutView->setVisible(!text.empty());
    });
}

control_zhandouui::~control_zhandouui() {
    for (engine::ListenerId id : listeners_)
        GLOBAL_EVENT_DISPTACHER()->removeEventListener(id);
}

void control_zhandouui::onInitialize() {
    const engine::Size s = visible();
    ui_fightInfo = panel(kHudInfoLayout);
    info_des = need(ui_fightInfo, kHudInfoLayout, "Text_1");
    // Positions count from the screen centre: on 1280 by 720, (-640, 360) is the top left corner,
    // and the strip below it sits at y 280.
    ui_fightInfo->setPosition(-s.width / 2, s.height / 2);
    addBattleShowObject(ui_fightInfo, 4, 1);
    ui_fightBout = panel(kHudBoutLayout);
    info_bout = need(ui_fightBout, kHudBoutLayout, "bout");
    ui_fightBout->setPosition(0, s.height / 2);
    addBattleShowObject(ui_fightBout, 4, 1);
    UI_CutView = panel(kHudCutLayout);
    cutInfo = need(UI_CutView, kHudCutLayout, "Text_1");
    UI_CutView->setPosition(-s.width / 2, s.height / 2 - 80);
    addBattleShowObject(UI_CutView, 4, 1);
    UI_CutView->setVisible(false);
}

engine::NodePtr control_zhandouui::CreateBattleUI_exit(std::function<void()> action) {
    Button_ExitLogic = std::move(action);
    CloseBattleUI_eixt();
    const engine::Size s = visible();
    UI_CloseButton = panel(kHudCloseLayout);
    UI_CloseButton->setPosition(s.width / 2 - 80, -s.height / 2 + 80);
    if (auto* b = dynamic_cast<engine::ui::Button*>(need(UI_CloseButton, kHudCloseLayout, "close"))) {
        b->setPressedActionEnabled(true);
        b->addClickEventListener([this](engine::ui::Widget*) {
            // The action is read at click time and copied first, so it can set a new
            // Button_ExitLogic while it runs.
            if (auto fn = Button_ExitLogic)
                fn();
        });
    }
    addBattleShowObject(UI_CloseButton, 4, 1);
    return UI_CloseButton;
}

void control_zhandouui::CloseBattleUI_eixt() {
    if (UI_CloseButton)
        UI_CloseButton->removeFromParent();
    UI_CloseButton.reset();
}

void control_zhandouui::CreateBattleUI_Skip(int64_t battleType) {
    // Idle and boss battles are given no skip button.
    if (battleType == model_battle::CONST_BATTLE_TYPE_ONHOOK || battleType == model_battle::CONST_BATTLE_TYPE_BOSS)
        return;
    if (button_skip)
        button_skip->removeFromParent();
    const engine::Size s = visible();
    button_skip = panel(kHudSkipLayout);
    button_skip->setPosition(0, -s.height / 2 + 100);
    if (auto* b = dynamic_cast<engine::ui::Button*>(need(button_skip, kHudSkipLayout, "skip"))) {
        b->setPressedActionEnabled(true);
        b->addClickEventListener([this](engine::ui::Widget*) { onSkip(); });
    }
    addBattleShowObject(button_skip, 4, 1);
}

void control_zhandouui::onSkip() {
    if (!isCombatLoaded())
        return;
    auto keep = button_skip; // the result removes the button inside its own click
    // Paused first, then sent to its end: the same pair of steps as the idle battle's handOver.
    control_Combat().setPause(true);
    control_Combat().doEvent("event_fight_over");
}

void control_zhandouui::onCreateResult(int64_t battleType, BattleResultData* data) {
    // Works on a copy, so that a missing result still opens the popup, with default values. The
    // battle type is written into the copy and, when there is one, into the caller's data too.
    BattleResultData result = data ? *data : BattleResultData{};
    result.fightType = battleType;
    if (data)
        data->fightType = battleType;
    if (zhandouResult) {
        engine::logWarn(kTag, "a second fight over of the battle: its result popup is replaced, its end not routed "
                              "again");
        zhandouResult->removeFromParent();
    }
    zhandouResult = UI_BattleResult::create();
    zhandouResult->refreshView(result);
    zhandouResult->setPosition(-640, -360);
    // Captures nothing, so the callback does not depend on this object still existing when the
    // popup finishes.
    zhandouResult->setFinishCallback(
        [](int64_t, const BattleResultData&) { dispatchGlobaleEvent("battlefield", "executebattle_request"); });
    addBattleShowObject(zhandouResult, 4, 0);
    popupOpen(zhandouResult->mainLayout);
    popupOpen(zhandouResult->shadow);
    // routed_ is set before the routing call, so a create_result raised from within it would
    // replace the popup but not tell the mode twice.
    if (!routed_) {
        routed_ = true;
        battleResultLogic(battleType, result);
    }
    if (button_skip) {
        auto keep = button_skip;
        button_skip->removeFromParent();
        button_skip.reset();
    }
}

// The challengeboss and juntuan modes receive the result itself, the others only the word that it
// is over. For QIYU and JJC the display call comes before the over event. Idle and test battles
// fall to the default and route nothing.
void control_zhandouui::battleResultLogic(int64_t battleType, const BattleResultData& data) {
    using B = model_battle;
    switch (battleType) {
    case B::CONST_BATTLE_TYPE_BOSS:
        dispatchGlobaleEventRecord("challengeboss", "over", data);
        break;
    case B::CONST_BATTLE_TYPE_QIYU:
        UIManager::QiyuDisplay();
        dispatchGlobaleEvent("qiyu", "over");
        break;
    case B::CONST_BATTLE_TYPE_JTZ:
        dispatchGlobaleEventRecord("juntuan", "over", data);
        break;
    case B::CONST_BATTLE_TYPE_FRIEND:
        dispatchGlobaleEvent("friendsfight", "over");
        break;
    case B::CONST_BATTLE_TYPE_JJC:
        UIManager::JJCDisplay();
        dispatchGlobaleEvent("jjc", "over");
        break;
    default:
        break;
    }
}

// Makes the HUD ready for the next battle: if routed_ stayed set, that battle's end would not
// reach its mode. The description and bout panels stay up.
void control_zhandouui::onExit() {
    routed_ = false;
    if (zhandouResult) {
        zhandouResult->removeFromParent();
        zhandouResult.reset();
    }
    CloseBattleUI_eixt();
    if (UI_CutView)
        UI_CutView->setVisible(false);
}

control_zhandouui& Control_BattleUI() {
    if (!g_ui)
        g_ui = new control_zhandouui();
    return *g_ui;
}

bool isBattleUILoaded() {
    return g_ui != nullptr;
}

void loadBattleUI() {
    (void)Control_BattleUI();
}

// The destructor removes the listeners, so no event reaches the deleted object; the next
// Control_BattleUI call builds a new one without panels.
void resetBattleUI() {
    delete g_ui;
    g_ui = nullptr;
}

} // namespace app
