/*
 * Builds the two popups shown after a battle and feeds them from one BattleResultData. Each
 * constructor loads its layout and looks up the nodes it needs, leaving them null when the layout
 * fails to load, so the fill methods test them before use. The result popup starts a countdown on
 * refresh, and the end of that countdown hands the stored data to the finish callback. The award
 * popup lays its drops out on a grid, then reports to the guide when it is shown and when it is
 * claimed.
 */
#include "app/views/battlefield/UI_BattleResult.h"

#include <algorithm>
#include <string>

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/effect/effectpiece/TimeEffect.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/public/global_def.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "battleresult";

engine::Node* need(engine::Node* root, const char* layout, const char* name) {
    return base::need(root, name, layout);
}

engine::Vec2 screenCentre() {
    auto* d = engine::Director::getInstance();
    const engine::Size s = d->getVisibleSize();
    return d->getVisibleOrigin() + engine::Vec2{s.width / 2, s.height / 2};
}
} // namespace

// ---------------------------------------------------------------- result popup

UI_BattleResult::UI_BattleResult() {
    root = engine::LayoutLoader::getInstance()->createNode(kBattleResultLayout);
    if (!root)
        return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setContentSize(visible);
    const engine::Vec2 c = screenCentre();
    // Half of a 1280 by 720 design is taken off the screen centre. On a visible area of 1280 by
    // 800 with origin 0,0 the centre is 640,400, so the root lands at 0,40.
    root->setPosition(c.x - 640, c.y - 360);
    addChild(root);
    shadow = need(root.get(), kBattleResultLayout, "shadow_layout");
    if (shadow)
        shadow->setContentSize(visible);
    mainLayout = need(root.get(), kBattleResultLayout, "main_layout");
    effectnode = need(root.get(), kBattleResultLayout, "effectnode");
    timerNode = need(root.get(), kBattleResultLayout, "timer");
}

void UI_BattleResult::refreshView(const BattleResultData& data) {
    // Kept as a member because the countdown's callback reads it long after the caller's reference
    // may be gone.
    ShowData = data;
    if (auto* text = root ? root->findByNameAs<engine::ui::Text>("Text_1") : nullptr)
        text->setString(data.nextprompt.value_or(""));
    else
        engine::logError(kTag, kBattleResultLayout, " has no text \"Text_1\"");
    timer = TimeEffect::create();
    // The popup owns the timer and the timer owns this callback, so a shared pointer here would be
    // a cycle that keeps both alive. The weak one also makes a late finish do nothing once the
    // popup is gone.
    std::weak_ptr<UI_BattleResult> self = std::static_pointer_cast<UI_BattleResult>(shared_from_this());
    timer->setFinishCallback([self] {
        auto popup = self.lock();
        if (popup && popup->finish_)
            popup->finish_(popup->ShowData.fightType.value_or(0), popup->ShowData);
    });
    (timerNode ? timerNode : this)->addChild(timer, 10);
    // A result without a countdown still runs one of 1, so the finish callback does not depend on
    // that field being present.
    timer->setData(data.countdown.value_or(1));
    const bool won = data.result != 0;
    AudioManager::playSoundByKey(won ? "sound_win" : "sound_fail");
    effect = engine::LayoutLoader::getInstance()->createNode(won ? kBattleWinLayout : kBattleLoseLayout);
    if (effect && effectnode) {
        effect->setName(won ? "battleresult_win" : "battleresult_lose");
        effectnode->addChild(effect);
    }
}

// ---------------------------------------------------------------- award popup

const std::vector<int64_t>& UI_Battle_Award::ShowOrder() {
    // Position in this list is display priority, and a kind absent from it gets no icon.
    // UpdateShowData walks the list from front to back.
    static const std::vector<int64_t> order = {eDT_YuanBao, eDT_Gold,       eDT_VipExp, eDT_Card, eDT_CardPiece,
                                               eDT_Equip,   eDT_EquipPiece, eDT_Item,   eDT_Shiqi};
    return order;
}

UI_Battle_Award::UI_Battle_Award() {
    root = engine::LayoutLoader::getInstance()->createNode(kBattleAwardLayout);
    if (!root)
        return;
    addChild(root);
    infolist = need(root.get(), kBattleAwardLayout, "infolist");
    title = need(root.get(), kBattleAwardLayout, "title");
    exitButton = need(root.get(), kBattleAwardLayout, "exit");
    claimButton = need(root.get(), kBattleAwardLayout, "button_see");
    if (auto* b = dynamic_cast<engine::ui::Button*>(exitButton)) {
        b->setPressedActionEnabled(true);
        b->addClickEventListener([this](engine::ui::Widget*) {
            // Removal may drop the last owning reference while this listener, held by a child
            // button, is still running. The local reference keeps the popup alive until it
            // returns.
            auto keep = shared_from_this();
            removeFromParent();
        });
    }
    if (auto* b = dynamic_cast<engine::ui::Button*>(claimButton))
        b->addClickEventListener([this](engine::ui::Widget*) { onClaim(); });
}

void UI_Battle_Award::UpdateShowData(const BattleResultData& data) {
    // Stored before the early return below, since onClaim sends this text to the guide even when
    // the list or title node is absent.
    titleText = data.des.value_or("");
    if (auto* t = dynamic_cast<engine::ui::Text*>(title))
        t->setString(titleText);
    if (!infolist)
        return;
    // The placing loop visits only listed kinds and would pass over others silently, so they are
    // logged here first.
    for (const DropData& d : data.dropout)
        if (std::find(ShowOrder().begin(), ShowOrder().end(), d.droptype) == ShowOrder().end())
            engine::logInfo(kTag, "drop of kind ", d.droptype, " (id ", d.dropid, ") is not shown");
    // Counts placed drops only. A skipped drop does not advance it, so the grid has no gaps.
    // Filling starts at the first place and clears nothing, so a popup expects a single fill.
    size_t k = 0;
    for (int64_t kind : ShowOrder())
        for (const DropData& d : data.dropout) {
            if (d.droptype != kind)
                continue;
            std::shared_ptr<IconBase> icon = UIManager::CreateDropOutFrame(int(d.droptype), int(d.dropid));
            const UIManager::DropName name = UIManager::createDropName(int(d.droptype), int(d.dropid));
            if (!icon || !icon->getResourceNode() || name.name.empty()) {
                engine::logWarn(kTag, "drop of kind ", d.droptype, " id ", d.dropid,
                                " has no icon or no name: skipped");
                continue;
            }
            engine::Node* node = icon->getResourceNode();
            const float w = icon->width > 0 ? icon->width : node->getContentSize().width;
            // Fits the icon to one column: a width of 150 gives a scale of 120 / 150 = 0.8. A
            // width of zero keeps the scale as it is and avoids the division.
            if (w > 0)
                node->setScale(float(ShowInterval_w) / w);
            icon->setCount(double(d.count));
            // Three to a row, going right and then down. For k = 4 the column is 1 and the row is
            // 1, so x = 110 + 120 = 230 and y = 330 - 150 = 180, with the name at y = 110.
            const float x = float(dropShow_x + int(k % ShowLine) * ShowInterval_w);
            const float y = float(dropShow_y - int(k / ShowLine) * ShowInterval_H);
            node->setPosition(x, y);
            infolist->addChild(node->shared_from_this());
            auto label = engine::ui::Text::create(name.name, "font/simhei.ttf", 22);
            if (name.quality)
                if (const ResIDRecord* q = ResIDConfig().getEquipQualityInfo(*name.quality); q && q->hasColor)
                    label->setTextColor({q->color.r, q->color.g, q->color.b, 255});
            label->setPosition(x, y - 70);
            infolist->addChild(label);
            shown.push_back({d, node, label.get()});
            // The list node receives only the icon's resource node, so the wrapper object is kept
            // here for the popup's lifetime.
            icons_.push_back(std::move(icon));
            ++k;
        }
}

void UI_Battle_Award::updateGuidePos() {
    if (!claimButton)
        return;
    const engine::Vec2 p = claimButton->convertToWorldSpace({72, 22});
    NewbieGuideManager().SetNewbieGuideConfigByPos(kAwardGuideKey, {p.x, p.y, 150, 44});
}

void UI_Battle_Award::announceShown() {
    // The button's place is registered before the event goes out, so a guide step that reacts to
    // it finds the current position.
    updateGuidePos();
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value("challengeboss_over")}));
}

void UI_Battle_Award::onClaim() {
    updateGuidePos();
    // Handlers of the event and the removal below can both release the popup, so it is held until
    // the method ends.
    auto keep = shared_from_this();
    dispatchGlobaleEvent("newbieguide", "reaction",
                         Value::list({Value("战斗"), Value("battleresult_button_lingqu"), Value(titleText)}));
    removeFromParent();
}

} // namespace app
