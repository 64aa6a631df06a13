#include "app/views/battlefield/UI_Onhook_quickcombat.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/commonLib/SaturatingMath.h"
#include "app/config/ClientConstants.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/Data_Battle.h"
#include "app/models/player/model_user.h"
#include "app/tools/AudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace app {

namespace {
constexpr float kFontSize = 30;
constexpr int kAboveOthers = 10;
const engine::Color3B kRed{255, 0, 0}, kWhite{255, 255, 255};

int64_t saturatingMul20(int64_t n) {
    int64_t out = 0;
    return __builtin_mul_overflow(n, int64_t(20), &out) ? (n < 0 ? INT64_MIN : INT64_MAX) : out;
}

// A block of texts alternating as given: (text, red?).
std::shared_ptr<engine::ui::RichText> block(engine::Size size, const std::vector<std::pair<std::string, bool>>& parts) {
    auto text = engine::ui::RichText::create();
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(size);
    int tag = 1;
    for (const auto& [s, red] : parts)
        text->pushBackElement(
            engine::ui::RichElementText::create(tag++, red ? kRed : kWhite, 255, s, DEFAULT_FONT, kFontSize));
    text->formatText();
    return text;
}
} // namespace

UI_Onhook_quickcombat::UI_Onhook_quickcombat() : OnhookPopupBase(kOnhookQuickCombatLayout) {
    infolist = need("infolist");
    okButton = needAs<engine::ui::Button>("ok", infolist);
    cancelButton = needAs<engine::ui::Button>("cancel", infolist);
    exitButton = needAs<engine::ui::Button>("exit");
    registerEvent();
}

void UI_Onhook_quickcombat::registerEvent() {
    closeOn(exitButton, true);
    closeOn(cancelButton, true);
    if (okButton) {
        okButton->setPressedActionEnabled(true);
        okButton->addClickEventListener([this](engine::ui::Widget*) { onOk(); });
    }
}

void UI_Onhook_quickcombat::UpdateShowData(int resultType) {
    xiaohaoType = resultType;
    if (!infolist)
        return;
    for (auto* old : {priceText.get(), allowanceText.get()})
        if (old)
            old->removeFromParent();
    allowanceText.reset();
    const model_onhook& onhook = Data_Battle_Onhook();
    if (resultType == 0) {
        const int64_t price = saturatingMul20(saturatingAdd(onhook.QuickFightTime, 1));
        priceText = block({450, 70}, {{" 是否花费", false},
                                      {std::to_string(price) + "元宝", true},
                                      {"快速战斗", false},
                                      {"2小时", true},
                                      {"?当前拥有元宝数:", false},
                                      {std::to_string(MAIN_PLAYER().getBaseAttr().getYuanBao()) + "个", true}});
        allowanceText = block({400, 34}, {{"VIP" + std::to_string(MAIN_PLAYER().VIPManager.VipGrade), true},
                                          {"今日剩余战斗次数", false},
                                          {std::to_string(onhook.getQuickFightNum()) + "次", true}});
    } else {
        priceText = block({450, 70}, {{"    是否消耗1个道具", false},
                                      {"快速战斗令", true},
                                      {"进行快速战斗", false},
                                      {"30分钟", true},
                                      {"?当前拥有令牌数:", false},
                                      {std::to_string(onhook.getQuickFightGoodsNum()) + "个", true}});
    }
    priceText->setPosition(0, 200);
    infolist->addChild(priceText, kAboveOthers);
    if (allowanceText) {
        allowanceText->setPosition(0, 200 - 34 - 10);
        infolist->addChild(allowanceText, kAboveOthers);
    }
}

void UI_Onhook_quickcombat::updateGuidePos() {
    if (!okButton)
        return;
    const engine::Vec2 p = okButton->convertToWorldSpace({72, 22});
    NewbieGuideManager().SetNewbieGuideConfigByPos(kQuickFightOkGuideKey, {p.x, p.y, 150, 44});
}

void UI_Onhook_quickcombat::onEnterTransitionDidFinish() {
    OnhookPopupBase::onEnterTransitionDidFinish();
    updateGuidePos();
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value("prompt_quickfight_show")}));
}

void UI_Onhook_quickcombat::onOk() {
    AudioManager::playButton();
    auto keep = shared_from_this();
    dispatchGlobaleEvent("onhook", "msg_quickcombat", Value::list({Value(int64_t(xiaohaoType))}));
    dispatchGlobaleEvent("newbieguide", "reaction", Value::list({Value("战斗"), Value("prompt_quickfight_button_ok")}));
    closePopup();
}

} // namespace app
