/*
 * Shows one idle level as a card and turns presses on it into server messages, battle requests or
 * events. UpdateShowData stores the level's row and fills the card; refresh fills it again from
 * that stored row and the current state of Data_Battle_Onhook. Presses do not alter the card
 * themselves, so a change of idle level or award appears only at the next fill. The challenge
 * button goes through a check of the remaining tries before msgHandleLogic starts a fight or a
 * sweep, as chosen by the last refreshChallengeType.
 */
#include "app/views/battlefield/UI_OnhookLevel_item.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/GlobalTouchControl.h"
#include "app/config/ResFrameConfig_ResIDConfig.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/VipConfig.h"
#include "app/public/itemsCfg.h"
#include "app/public/msg_c2s.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/battlefield/control_Battlefield.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "onhookcard";
constexpr int kAwardBoxZ = 10;
// In the root's coordinates. Both the box in fill and the "baoxiang" guide position use it, so
// they move together.
const engine::Vec2 kAwardBoxPos{115, 50};

engine::Node* need(engine::Node* parent, const char* name) {
    return base::need(parent, name, kLevelItemLayout);
}

void reaction(const char* action) {
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value(action)}));
}
} // namespace

UI_OnhookLevel_item::UI_OnhookLevel_item() {
    root = engine::LayoutLoader::getInstance()->createNode(kLevelItemLayout);
    if (!root)
        return;
    addChild(root);
    width = root->getContentSize().width;
    height = root->getContentSize().height;
    setContentSize(root->getContentSize());
    levelname = dynamic_cast<engine::ui::Text*>(need(root.get(), "levelname"));
    onhook = dynamic_cast<engine::ui::Button*>(need(root.get(), "onhook"));
    onhookprompt = need(root.get(), "onhookprompt");
    dropoutnode = need(root.get(), "dropoutnode");
    challenge = dynamic_cast<engine::ui::Button*>(need(root.get(), "challenge"));
    // The reward and the challenge button each have a child called "name", so each is searched for
    // under its own parent and not from the root.
    if (dropoutnode)
        dropName = dynamic_cast<engine::ui::Text*>(need(dropoutnode, "name"));
    if (challenge)
        challengeName = dynamic_cast<engine::ui::Text*>(need(challenge, "name"));
    if (onhook)
        onhook->addClickEventListener([this](engine::ui::Widget*) { onOnhookPressed(); });
    if (challenge)
        challenge->addClickEventListener([this](engine::ui::Widget*) { onChallengePressed(); });
}

void UI_OnhookLevel_item::UpdateShowData(const WarLevelRow& row) {
    showData = row;
    setTag(int(row.Key));
    fill(true);
}

void UI_OnhookLevel_item::refresh() {
    fill(false);
}

// Runs on every change, so steps that add children must not pile up. The reward icon and its name
// are made on the first fill only, while the award box is replaced, and visibility and texts are
// simply set again.
void UI_OnhookLevel_item::fill(bool first) {
    if (levelname)
        levelname->setString(showData.name);
    if (dropoutnode) {
        dropoutnode->setVisible(hasReward());
        if (first && hasReward()) {
            const RewardEntry& reward = showData.boss_combat.Rewards.front();
            dropIcon_ = UIManager::CreateDropOutFrame(reward.obj_type, reward.obj_id);
            if (engine::Node* icon = dropIcon_ ? dropIcon_->getResourceNode() : nullptr) {
                const float w = dropIcon_->width > 0 ? dropIcon_->width : icon->getContentSize().width;
                // Brings the icon to 80 units wide, so a width of 100 gives a scale of 0.8. With
                // no known width the scale is left alone.
                if (w > 0)
                    icon->setScale(80 / w);
                icon->setPositionX(60);
                if (auto* widget = dynamic_cast<engine::ui::Widget*>(icon))
                    widget->setTouchEnabled(false);
                dropoutnode->addChild(icon->shared_from_this());
            } else {
                engine::logWarn(kTag, "level ", showData.Key, ": boss reward of kind ", reward.obj_type, " id ",
                                reward.obj_id, " has no icon");
            }
            const UIManager::DropName name = UIManager::createDropName(reward.obj_type, reward.obj_id);
            if (dropName) {
                dropName->setString(name.name);
                // Quality is optional. Without one, or without a colour for it, the name keeps the
                // colour from the layout.
                const ResIDRecord* q = name.quality ? ResIDConfig().getEquipQualityInfo(*name.quality) : nullptr;
                if (q && q->hasColor)
                    dropName->setTextColor({q->color.r, q->color.g, q->color.b, 255});
            }
        }
    }

    const bool waits = Data_Battle_Onhook().isShowAwardBox(showData.Key);
    if (waits) {
        // A box left from an earlier fill goes first, or repeated refreshes would stack boxes on
        // the card.
        if (awardBox_)
            awardBox_->removeFromParent();
        auto* frames = engine::SpriteFrameCache::getInstance();
        // The button below takes its image from the frame cache by name, so the sheet has to be
        // loaded before it is created. The test avoids loading it again for each card.
        if (!frames->getSpriteFrameByName(kAwardBoxFrame))
            frames->addSpriteFramesWithFile(kAwardBoxSheet);
        auto box = engine::ui::Button::create(kAwardBoxFrame, "", "", engine::TextureResType::PLIST);
        box->setName("awardbox");
        box->setPressedActionEnabled(true);
        box->setPosition(kAwardBoxPos);
        box->addClickEventListener([this](engine::ui::Widget*) { onAwardBoxPressed(); });
        awardBox_ = box;
        if (root)
            root->addChild(box, kAwardBoxZ);
        if (dropoutnode)
            dropoutnode->setVisible(false);
    } else if (!first && awardBox_) {
        awardBox_->removeFromParent();
        awardBox_.reset();
    }

    // The idle button and the idle prompt exclude each other: the idle level's card shows the
    // prompt, the others the button.
    const bool idle = Data_Battle_Onhook().isOnhookLevel(showData.Key);
    if (onhook)
        onhook->setVisible(!idle);
    if (onhookprompt)
        onhookprompt->setVisible(idle);
    refreshChallengeType();
}

void UI_OnhookLevel_item::refreshChallengeType() {
    // Below VIP grade ReshOpenLv each card offers the fight. From that grade on, only the card of
    // the open level does: with open level 12, card 12 fights and card 11 sweeps.
    const bool fight =
        MAIN_PLAYER().VIPManager.VipGrade < ReshOpenLv || showData.Key == Data_Battle_Onhook().getOpenLevel();
    // Title, colour and mode are set from the same test, so what the button says is what
    // msgHandleLogic does. A change in VIP grade or open level needs another call before it takes
    // effect.
    ChallengeOperateType = fight ? 0 : 1;
    if (challengeName) {
        challengeName->setString(fight ? kChallengeTitle : kSweepTitle);
        challengeName->setTextColor(fight ? engine::Color4B{201, 20, 20, 255} : engine::Color4B{26, 223, 12, 255});
    }
}

void UI_OnhookLevel_item::onOnhookPressed() {
    AudioManager::playButton();
    reaction("onhookbutton_onhook");
    // The level is sent with the index of the currently selected team.
    gameTcp().SendMessage(MSG_C2MS_WAR_HOOK_BEGIN,
                          {showData.Key, int64_t(MAIN_PLAYER().getTeamManager().getCurSelTeamIdx())});
}

void UI_OnhookLevel_item::onChallengePressed() {
    AudioManager::playButton();
    reaction("onhookbutton_challengeboss");
    // 1 goes straight on, 2 needs a boss token and asks first, and any other answer means no try
    // is left. Sweeps pass through the same check as fights.
    switch (Data_Battle_Onhook().checkIsCanBossChallenge()) {
    case 1:
        GLOBAL_TOUCH_CONTROL().TounchContrlScheduler(3);
        msgHandleLogic();
        return;
    case 2: {
        const ItemRow* token = GetItemCfg(eSTID_BossPlay);
        OperateParams ask;
        ask.mark = "challengeboss";
        ask.title = "挑战boss";
        // A missing item row leaves the brackets empty instead of stopping the question.
        ask.content = "是否消耗道具[" + (token ? token->name : std::string()) +
                      "]挑战本关卡BOSS,当前拥有数量:" + std::to_string(Data_Battle_Onhook().getBossChallengeGoodsNum());
        // The dialog can outlive the card, for instance when the list is closed, so the answer
        // reaches the card only if it still exists.
        std::weak_ptr<UI_OnhookLevel_item> self = std::static_pointer_cast<UI_OnhookLevel_item>(shared_from_this());
        ask.listenButton = [self](int result) {
            if (result != 1)
                return; // the token kept
            if (auto card = self.lock())
                card->msgHandleLogic();
        };
        // The dialog opens on the notice layer, beneath the guide's: the fight's step, which
        // takes every touch, lets go first, or neither answer could be pressed. A fight the
        // answer starts moves the guide on from its award popup as ever.
        reaction("challengeboss_failed");
        UIManager::CreatePrompt_Operate_1(std::move(ask));
        return;
    }
    // The guide is told of the failure here too, because no fight will follow to move its step on.
    default:
        UIManager_CreatePrompt_Bar(kNoChallengeLeft);
        reaction("challengeboss_failed");
        return;
    }
}

void UI_OnhookLevel_item::msgHandleLogic() {
    // A sweep is one message to the server. A fight is instead queued as a request with the
    // battlefield controller.
    if (ChallengeOperateType == 1) {
        gameTcp().SendMessage(MSG_C2MS_WAR_BOSS_RUSH, {showData.Key});
        return;
    }
    BattleRequest request;
    request.des = "BOSS挑战";
    request.battletype = model_battle::CONST_BATTLE_TYPE_BOSS;
    request.levelkey = showData.Key;
    request.isexecute = true;
    control_Battlefield().addRequestData(std::move(request));
}

void UI_OnhookLevel_item::onAwardBoxPressed() {
    dispatchGlobaleEvent("onhook", "getaward", Value::list({Value(showData.Key)}));
}

// The buttons answer with their local origin in world space, the chest with the point where it was
// placed. Callers must handle an empty result, which also covers a widget the layout lacks.
std::optional<engine::Vec2> UI_OnhookLevel_item::getGuidePos(const std::string& which) const {
    if (which == "challenge" && challenge)
        return challenge->convertToWorldSpace({0, 0});
    // The idle button is guided to only while it is shown: on the idle level's card its prompt
    // stands in its place and nothing answers a press there.
    if (which == "onhook" && onhook && onhook->isVisible())
        return onhook->convertToWorldSpace({0, 0});
    // The chest is guided to only while it waits on the card: no hole over a place where
    // nothing answers.
    if (which == "baoxiang" && root && awardBox_)
        return root->convertToWorldSpace(kAwardBoxPos);
    return std::nullopt;
}

} // namespace app
