/*
 * Shows the player-info popup when the head node reports a portrait tap, and releases its sheet
 * when the popup goes. The system is a singleton with at most one popup: open() builds the layer
 * and tracks its node, and closeUI_Info() plays the closing animation and then removes the node.
 * Both ways out, that close and a removal from elsewhere, end in forgetPopup(). The layer reads
 * the player's values once as it is built; only level, experience and clock are redrawn while it
 * is open.
 */
#include "app/views/gameWorld/mainPage/player_info_system.h"

#include <ctime>

#include "app/MyApp.h"
#include "app/commonLib/GLOBAL_COMMON_ACTION.h"
#include "app/commonLib/LayoutFunctions.h"
#include "app/commonLib/resReleaseLogicByFile.h"
#include "app/commonLib/widgetHelper.h"
#include "app/components/component_layerManager.h"
#include "app/config/ResFrameConfig.h"
#include "app/models/player/model_user.h"
#include "app/public/msg_s2c.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/ViewBase.h"
#include "app/views/base/VisibleArea.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/texture/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kOwner = "player_info_system";
std::unique_ptr<player_info_system>& slot() {
    static std::unique_ptr<player_info_system> s;
    return s;
}
model_playerBaseAttr& attrs() {
    return MAIN_PLAYER().getBaseAttr();
}
constexpr int64_t kArenaToken = 10004; // eSTID_ShenJiangLing
} // namespace

std::string serverClockText(int64_t deviceSeconds) {
    // Shifted to server time first, then split up by localtime_r in the device's own time zone, so
    // the text depends on that zone too.
    const std::time_t t = std::time_t(TIME_HELPER::clientTimeToServerTime(deviceSeconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    // With a four-digit year the text takes 10 + 1 + 8 = 19 characters and a terminator, well
    // within 32.
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

player_info_system_main_layer::player_info_system_main_layer() {
    view_ = createViewWithLayout(kPlayerInfoLayout);
    base::fitVisible(view_.get());
    panel_ = base::need(view_.get(), "playerInfo", kOwner);
    model_playerBaseAttr& a = attrs();
    setText("text_playerName", a.getName());
    setText("text_vipValue", std::to_string(a.getVIPLv()));
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(base::need(panel_, "img_juewei", kOwner)))
        widgetHelper().loadTextureWithPlist(*icon, a.getTitleIcon());
    drawLevel();
    drawExp();
    setText("text_ylValue", std::to_string(a.getGold()));
    setText("text_ybValue", std::to_string(a.getYuanBao()));
    setText("text_jhValue", std::to_string(a.getJianghun()));
    setText("text_rzValue", std::to_string(a.getRongLianZhi()));
    setText("text_gxValue", "0");
    setText("text_sjlValue", std::to_string(MAIN_PLAYER().getGoodsManager().getCount(kArenaToken)));
    // Closing goes through the system, so that the animation and the bookkeeping both run. The
    // instance is looked up at tap time, as it may have been reset since.
    base::onTouchEnded(base::need(view_.get(), "btn_exit", kOwner), [](engine::ui::Widget*) {
        if (player_info_system* s = playerInfoSystemInstance())
            s->closeUI_Info();
    });
    listeners_.removeOnExit(view_.get());
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_EXP), [this](engine::EventCustom&) { drawExp(); }),
        mainpage::on("netMsg", std::to_string(MSG_MS2C_ROLE_UPDATA_LEVEL),
                     [this](engine::EventCustom&) {
                         // A new level can change the experience needed for the next one, so both
                         // texts are redrawn.
                         drawLevel();
                         drawExp();
                     }),
    }));
    // Drawn once directly, so the time is there before the first scheduled update.
    drawClock();
    if (view_)
        view_->scheduleUpdate([this](float) { drawClock(); });
}

void player_info_system_main_layer::setText(const char* child, const std::string& text) {
    // A child that is missing or is not a Text is skipped, which costs one field and not the whole
    // popup.
    if (auto* t = dynamic_cast<engine::ui::Text*>(base::need(panel_, child, kOwner)))
        t->setString(text);
}

void player_info_system_main_layer::drawLevel() {
    setText("text_lvValue", std::to_string(attrs().getLv()));
}

void player_info_system_main_layer::drawExp() {
    // With 120 of 500 points this reads "120/500".
    setText("text_expValue", std::to_string(attrs().getExp()) + "/" + std::to_string(attrs().getLvUpNeedExp()));
}

void player_info_system_main_layer::drawClock() {
    setText("text_sysTimeValue", serverClockText(engine::Director::getInstance()->getDeviceTime()));
}

player_info_system* player_info_system::getInstance() {
    if (!slot())
        slot() = std::make_unique<player_info_system>();
    return slot().get();
}

player_info_system* playerInfoSystemInstance() {
    return slot().get();
}

player_info_system::player_info_system() {
    ResRecord sheet;
    sheet.restype = "plist";
    sheet.respath = "ui_image/mainpage/info/";
    sheet.res = {"player_info"};
    // Stored under the same key that forgetPopup() later hands to release_res().
    ResConfig()[kPlayerInfoRes] = sheet;
    tap_ = createGlobalEventListener("controler_mainpage_head_node", "btn_touxiang_frame_touched",
                                     [this](engine::EventCustom&) { open(); });
}

player_info_system::~player_info_system() = default;

void player_info_system::open() {
    // Also covers a tap during the closing animation, since open_ is cleared only in that
    // animation's callback.
    if (open_.isOpen())
        return;
    // Loaded on each opening, because the previous close released the sheet.
    GLOBAL_SPRITE_FRAMES_CACHE()->addSpriteFramesWithFile("ui_image/mainpage/info/player_info.plist");
    popup_ = std::make_shared<player_info_system_main_layer>();
    // Counted before the scene check, so an attempt that shows nothing counts as well.
    ++openings_;
    ViewBase* scene = APP ? APP->getCurScene() : nullptr;
    if (!scene || !popup_->getView()) {
        engine::logError(mainpage::kTag, kOwner, ": no scene or no view; the popup is not shown");
        popup_.reset();
        return;
    }
    scene->addChildToLayer(LAYER_ID_POPUP, popup_->getView());
    // The callback covers a node that leaves without closeUI_Info(), for instance along with its
    // scene.
    open_.track(popup_->getView().get(), [this] { forgetPopup(); });
    PopupParams p;
    p.node = popup_->getView().get();
    GLOBAL_COMMON_ACTION().popupOut(p);
}

void player_info_system::closeUI_Info() {
    if (!open_.isOpen())
        return;
    PopupParams p;
    p.node = popup_->getView().get();
    // Remembers which popup this animation belongs to without keeping it alive. If that one has
    // gone by the end, or another has taken its place, the callback returns and releases nothing.
    std::weak_ptr<player_info_system_main_layer> which = popup_;
    p.callback = [this, which] {
        auto shown = which.lock();
        if (!popup_ || shown != popup_)
            return;
        // The close forgets the record itself, so that the removal does not release twice.
        open_.forget();
        if (popup_->getView())
            popup_->getView()->removeFromParent();
        // open_ no longer does this once it has been told to forget, so it is called directly.
        forgetPopup();
    };
    GLOBAL_COMMON_ACTION().popupBack(p);
}

void player_info_system::forgetPopup() {
    // The layer lets go of its view before the sheet is released.
    popup_.reset();
    release_res(kPlayerInfoRes);
}

void resetPlayerInfoSystem() {
    slot().reset();
}

} // namespace app
