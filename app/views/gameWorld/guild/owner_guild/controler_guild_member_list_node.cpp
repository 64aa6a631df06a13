/*
 * Shows the guild's members as rows copied from a hidden template and turns clicks into events for
 * the layer above. A member reply replaces the held list and restarts the pages, which call
 * fillRow for the rows they build. Each row's look button carries its list index as a tag, so a
 * click leads back to its record. The view state only switches visibility. The one request sent
 * from here follows a successful removal, and its answer comes in by the same path.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/GameModel.h"
#include "app/net/GuildRequests.h"
#include "app/public/guildConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/icons.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_member_list_node";

// A payload that is not a table gives an empty Value, so onList ends at its table check and the
// removal handler falls back to its default result.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

} // namespace

std::string guildPostName(int64_t post, const char* owner) {
    if (const GuildPostRow* row = guildPost(int(post)))
        return row->OffName;
    engine::logInfo(owner, ": post ", post, " is not in the post table: shown as --");
    return "--";
}

controler_guild_member_list_node::controler_guild_member_list_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner), list_(Value::table()) {
    auto* listView = base::needAs<engine::ui::ListView>(root_.get(), "ListView", kOwner);
    listView_ = listView;
    engine::Node* templ = base::need(root_.get(), "ListView_itemTempleate", kOwner);
    if (templ) {
        // The listener goes on the template's button, not on single rows. The button passed in
        // tells onLook which row was touched.
        if (auto* look = base::needAs<engine::ui::Widget>(templ, "btn_look", kOwner))
            look->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
                if (globalTouchEvent(*w, int(t)))
                    onLook(w);
            });
        // The model is copied after the listener is attached and before the template is hidden, so
        // the hiding below does not touch the copy.
        if (listView)
            listView->setItemModel(templ->clone());
        templ->setVisible(false);
    }
    pages_ = std::make_unique<LazyListPages>(listView, [this](engine::Node* row, int index) { fillRow(row, index); });
    shenHe_ = base::bindButton(root_.get(), "btn_shenHe", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("btn_shenHeTouched");
        // This runs after the listeners of the event have returned, so the panel must outlive it.
        // The layer answers by opening the review list and keeps this panel.
        setCurState(kShowShenHe);
        // The dot is not hidden directly: drawTip redraws it when the tip manager reports a
        // change.
        GAME_MODEL().getTipManager().setTipState("jt_sq", 0);
    });
    memberlist_ = base::bindButton(root_.get(), "btn_memberlist", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("btn_memberlistTouched");
        setCurState(kShowMemberList);
    });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_GET_MEMBER),
                     [this](engine::EventCustom& e) { onList(msgDataOf(e)); }),
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD),
                     [](engine::EventCustom& e) {
                         // A missing result reads as -1. Only the success code asks for a new
                         // list, which then arrives in onList.
                         if (msgDataOf(e).get("result").asInt(-1) == eGUILD_QuitSucced)
                             sendGuildGetMember();
                     }),
        mainpage::on(model_tipManager::kModule, model_tipManager::kChangeEvent,
                     [this](engine::EventCustom&) { drawTip(); }),
    }));
    // The callbacks capture this, so their registration is tied to the root's exit from the scene.
    listeners_.removeOnExit(root_.get());
    // The two starting calls need the widgets found above: the first hides the member-list button,
    // the second draws the dot on the review button.
    setCurState(kShowMemberList);
    drawTip();
}

controler_guild_member_list_node::~controler_guild_member_list_node() = default;

// The two buttons exclude each other: the member state shows the list and the review button, the
// review state only the button that leads back. The name is checked before anything is assigned,
// so an unknown one changes neither the state nor the widgets. No event is fired, so the layer can
// call this without being called back.
void controler_guild_member_list_node::setCurState(const std::string& state) {
    const bool members = state == kShowMemberList;
    if (!members && state != kShowShenHe) {
        engine::logError(kOwner, "no view state is named ", state, ": the state stays");
        return;
    }
    state_ = state;
    base::setVisible(listView_, members);
    base::setVisible(shenHe_, members);
    base::setVisible(memberlist_, !members);
}

void controler_guild_member_list_node::drawTip() {
    // The position (48, 85) is used when the tab style supplies none.
    const engine::Vec2 pos = tipView::stylePosition(tipView::STYLE_TAB).value_or(engine::Vec2{48, 85});
    mainpage::showTip(shenHe_, mainpage::tipState("jt_sq") == 1, pos);
}

void controler_guild_member_list_node::onList(const Value& msgData) {
    const Value members = msgData.get("memberList");
    if (!members.isTable())
        return;
    // The list has to be replaced before the reset, because the pages take the new length and
    // fillRow reads its records from list_.
    list_ = members.clone();
    pages_->reset(list_.length());
}

void controler_guild_member_list_node::fillRow(engine::Node* row, int index) {
    const Value m = list_.get(index);
    // Only the value 1 counts as online. Any other value gives the offline text, "--" as the post
    // and a hidden look button.
    const bool online = m.get("onlineState").asInt() == 1;
    base::setText(base::need(row, "name", kOwner), m.get("playerName").asText(""));
    if (engine::Node* icon = base::need(row, "main_layout", kOwner))
        HERO_ICON_HELPER::updateIcon(base::needAs<engine::ui::ImageView>(icon, "bg", kOwner),
                                     base::needAs<engine::ui::ImageView>(icon, "icon", kOwner),
                                     base::needAs<engine::ui::ImageView>(icon, "guide", kOwner),
                                     int(m.get("leaderTempleateID").asInt()));
    base::setText(base::need(row, "lv_value", kOwner), std::to_string(m.get("playerLv").asInt()));
    base::setText(base::need(row, "text_post", kOwner), online ? guildPostName(m.get("post").asInt(), kOwner) : "--");
    if (engine::Node* look = base::need(row, "btn_look", kOwner)) {
        // The tag is the 1-based key into list_, not the 0-based item position, and onLook relies
        // on it.
        look->setTag(index);
        look->setVisible(online);
    }
    base::setText(base::need(row, "onlineState", kOwner), online ? kMemberOnline : kMemberOffline,
                  online ? kOnlineColour : kOfflineColour);
    base::setText(base::need(row, "power_value", kOwner), std::to_string(m.get("power").asInt()));
    base::setText(base::need(row, "zgx_value", kOwner), std::to_string(m.get("dkp").asInt()));
}

void controler_guild_member_list_node::onLook(engine::ui::Widget* button) {
    const int index = button->getTag();
    // With 12 members the tags 1 to 12 pass, while 0 or 13 is logged and fires nothing, so
    // listeners never get a record from outside the list.
    if (index < 1 || size_t(index) > list_.length()) {
        engine::logError(kOwner, "a look button carries entry ", index, ", which the list does not hold");
        return;
    }
    AudioManager::playButton();
    fire("btn_lookTouched", Value::record({{"member", list_.get(index)}}));
}

} // namespace app
