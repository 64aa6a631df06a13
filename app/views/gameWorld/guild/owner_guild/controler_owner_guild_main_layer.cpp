/*
 * Holds the own-guild screen together: a strip of four tabs, and a layer that loads a tab's panel
 * on first use and opens popups over it. A tab change goes from the checkbox through the
 * "selectedTabChange" callback to onTabChange, which hides the old panel, fills the new slot if it
 * is empty and shows it. Panels report clicks as events, which the layer turns into popups,
 * requests or closed slots. A filled slot is reused instead of loaded again, so listeners are
 * attached only to a new part.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_main_layer.h"

#include "app/commonLib/LayoutFunctions.h"
#include "app/models/GameModel.h"
#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_bidding_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_keji_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_look_member_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_verify_list.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_juntuan_zhanshi_node.h"
#include "app/views/ui_templeate/tipView.h"
#include "engine/base/Log.h"
#include "engine/ui/CheckBox.h"

namespace app {

namespace {

constexpr const char* kLayerOwner = "controler_owner_guild_main_layer";
constexpr const char* kTabsOwner = "controler_owner_guild_tab_list";

Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

} // namespace

// ---------------------------------------------------------------- the tab list

int controler_owner_guild_tab_list::indexOf(const std::string& name) {
    // The reverse of nameOf, found by trying each number. The result -1 is what setSelectedTab
    // tests to refuse an unknown name.
    for (int i = 1; i <= 4; ++i)
        if (nameOf(i) == name)
            return i;
    return -1;
}

std::string controler_owner_guild_tab_list::nameOf(int index) {
    static const char* const names[] = {kTabInfo, kTabMembers, kTabTech, kTabWar};
    // Tab numbers start at 1 and the array at 0, so tab 3 reads names[2], the tech tab. A number
    // outside 1 to 4 gives an empty name.
    return index >= 1 && index <= 4 ? names[index - 1] : "";
}

controler_owner_guild_tab_list::controler_owner_guild_tab_list(engine::Node* tabs) : tabs_(tabs) {
    for (int i = 1; i <= 4; ++i) {
        auto* box = base::needAs<engine::ui::CheckBox>(tabs_, "tab" + std::to_string(i), kTabsOwner);
        if (!box)
            continue;
        box->setTag(i);
        // All boxes start off. The owner chooses the first tab through setSelectedTab once its
        // callback is in place.
        box->setSelected(false);
        box->addEventListener([this, i](engine::ui::Widget*, engine::ui::CheckBox::EventType type) {
            onTouched(i, type == engine::ui::CheckBox::EventType::SELECTED);
        });
    }
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on(model_tipManager::kModule, model_tipManager::kChangeEvent,
                     [this](engine::EventCustom&) { drawTips(); }),
    }));
    listeners_.removeOnExit(tabs_);
    drawTips();
}

// The box is looked up by name on each call and is null when it is missing or of another type, so
// callers can pass any number and skip what is not there.
engine::ui::CheckBox* controler_owner_guild_tab_list::tab(int index) const {
    engine::Node* n = tabs_ ? tabs_->getChildByName("tab" + std::to_string(index)) : nullptr;
    return dynamic_cast<engine::ui::CheckBox*>(n);
}

void controler_owner_guild_tab_list::setSelectedTab(const std::string& name) {
    const int index = indexOf(name);
    if (index < 0) {
        engine::logError(kTabsOwner, "no tab is named ", name, ": the selection stays");
        return;
    }
    // The old box is switched off before the new one is switched on, which keeps a repeated choice
    // correct: with tab 2 selected, choosing it again turns box 2 off and on, and no callback
    // follows because the index equals the earlier one. This path plays no sound and clears no red
    // dot; only a touch does that.
    const int before = selected_;
    if (engine::ui::CheckBox* old = tab(before))
        old->setSelected(false);
    if (engine::ui::CheckBox* now = tab(index))
        now->setSelected(true);
    // Updated before the callback, so a listener that comes back to the strip meets the new
    // selection.
    selected_ = index;
    if (index != before && callBack_)
        callBack_("selectedTabChange", name);
}

// The touched box has already changed its own mark when this runs, so only the other box needs
// correcting. Going from tab 1 to tab 3, box 3 is on, box 1 is turned off here and the callback
// gets the tech tab's name.
void controler_owner_guild_tab_list::onTouched(int index, bool turnedOn) {
    if (!turnedOn) {
        // The selected tab stays on: touching it again changes nothing.
        if (index == selected_)
            if (engine::ui::CheckBox* box = tab(index))
                box->setSelected(true);
        return;
    }
    AudioManager::playButton();
    if (index == selected_)
        return;
    if (engine::ui::CheckBox* old = tab(selected_))
        old->setSelected(false);
    selected_ = index;
    if (callBack_)
        callBack_("selectedTabChange", nameOf(index));
    // Opening the war tab by touch clears its own red dot. The dot of the member tab stays until
    // the review button is pressed.
    if (index == 4)
        GAME_MODEL().getTipManager().setTipState("jt_jgcs", 0);
}

void controler_owner_guild_tab_list::drawTips() {
    const engine::Vec2 pos = tipView::stylePosition(tipView::STYLE_TAB).value_or(engine::Vec2{48, 85});
    // Tab 2 reads the same "jt_sq" state as the review button in the member panel, so one reset
    // removes both dots.
    mainpage::showTip(tab(2), mainpage::tipState("jt_sq") == 1, pos);
    mainpage::showTip(tab(4), mainpage::tipState("jt_jgcs") == 1, pos);
}

// ---------------------------------------------------------------- the layer

controler_owner_guild_main_layer::controler_owner_guild_main_layer(engine::NodePtr root)
    : GuildLayer(std::move(root), kLayerOwner) {
    fitGuildLayerToScreen(root_.get());
    background_ = base::need(root_.get(), "background", kLayerOwner);
    mask_ = base::need(root_.get(), "popup_mask", kLayerOwner);
    frame_ = base::need(background_, "Image_47", kLayerOwner);
    base::setVisible(mask_, false);
    tabs_ = std::make_unique<controler_owner_guild_tab_list>(base::need(background_, "tabs", kLayerOwner));
    tabs_->addEventListener([this](const std::string& event, const std::string& name) {
        if (event == "selectedTabChange")
            onTabChange(name);
    });
    // The first selection already calls onTabChange, which loads the info panel. The listener, the
    // background and the frame must therefore be in place before this line.
    tabs_->setSelectedTab(kTabInfo);
    bindExit(background_);
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_GETINFO), [this](engine::EventCustom&) { drawHeader(); }),
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_MAKEMEMBER_QUITGUILD),
                     [this](engine::EventCustom& e) {
                         // The popup would otherwise go on showing a member who has been removed.
                         // The member panel hears the same reply and asks for the new list itself.
                         if (msgDataOf(e).get("result").asInt(-1) == eGUILD_QuitSucced)
                             closeUI_lookMemberInfo();
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_YUANBAO_JINGBIAO),
                     [this](engine::EventCustom& e) {
                         // Only a successful bid closes the dialog; after any other result it
                         // stays open.
                         if (msgDataOf(e).get("result").asInt(-1) == eGUILD_Jingbiaochenggong)
                             bidding_.close();
                     }),
    }));
    listeners_.removeOnExit(root_.get());
}

controler_owner_guild_main_layer::~controler_owner_guild_main_layer() = default;

// The texts come from the guild model, not from the reply that triggers the drawing. The
// constructor does not call this, so the layout's own texts stand until the first guild info
// reply.
void controler_owner_guild_main_layer::drawHeader() {
    const model_guild& guild = MAIN_PLAYER().getGuild();
    base::setText(base::need(background_, "guildName", kLayerOwner), guild.getName());
    base::setText(base::need(background_, "guildResNumValue", kLayerOwner), std::to_string(guild.getCurPopularValue()));
}

template <class Part>
engine::NodePtr controler_owner_guild_main_layer::loadFor(const GuildPopupSlot<Part>& slot, const char* layout,
                                                          engine::Node* host, const char* anchor) {
    // A slot in use loads nothing. The null tells the caller that there is no new part, so no
    // second listener is added to the one already there.
    if (slot)
        return nullptr;
    // A missing anchor does not stop the part: it is then added to the root instead.
    engine::Node* under = base::need(host, anchor, kLayerOwner);
    engine::NodePtr node = createViewWithLayout(layout);
    if (!node) {
        engine::logError(kLayerOwner, "the layout ", layout, " is missing: its part does not open");
        return nullptr;
    }
    (under ? under : root_.get())->addChild(node);
    return node;
}

void controler_owner_guild_main_layer::onTabChange(const std::string& name) {
    // The old panel is hidden, not closed, so its slot stays filled and a later visit finds it
    // with its rows and listeners.
    base::setVisible(shown_, false);
    // The frame is brought back on every change, because the war tab hides it.
    base::setVisible(frame_, true);
    // Stays null when the name fits no tab or the panel could not be loaded, and then no panel is
    // recorded as shown.
    engine::Node* shown = nullptr;
    if (name == kTabInfo) {
        if (auto* info = info_.fill(loadFor(info_, kGuildInfoLayout, background_, "panlePos_info"), nullptr))
            info->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
                if (event == "btn_zhanshiTouched")
                    openShowcase();
            });
        shown = info_.view();
    } else if (name == kTabMembers) {
        if (auto* members =
                members_.fill(loadFor(members_, kGuildMemberListLayout, background_, "memberList"), nullptr))
            members->addEventListener(
                [this](GuildLayer*, const std::string& event, const Value& data) { onMemberListEvent(event, data); });
        // A panel kept from an earlier visit may still be in the review state, so it is put back
        // to the member list.
        if (members_)
            members_->setCurState(kShowMemberList);
        // Sent on every visit, not only the first, so a reused panel gets current rows.
        sendGuildGetMember();
        shown = members_.view();
    } else if (name == kTabTech) {
        keji_.fill(loadFor(keji_, kGuildKejiLayout, background_, "keJiList"), nullptr);
        sendOpenKejiList();
        shown = keji_.view();
    } else if (name == kTabWar) {
        if (auto* war = war_.fill(loadFor(war_, kGuildZhengbaLayout, background_, "zhengba"), nullptr))
            war->addEventListener(
                [this](GuildLayer*, const std::string& event, const Value&) { onWarTabEvent(event); });
        shown = war_.view();
        base::setVisible(frame_, false);
    }
    shown_ = shown;
    base::setVisible(shown_, true);
    // The showcase and the review list belong to the tab being left. They are closed, so opening
    // them again loads a new view.
    showcase_.close();
    verify_.close();
}

void controler_owner_guild_main_layer::onMemberListEvent(const std::string& event, const Value& data) {
    if (event == "btn_lookTouched") {
        openMemberPopup(data.get("member"));
    } else if (event == "btn_shenHeTouched") {
        verify_.fill(loadFor(verify_, kGuildVerifyLayout, root_.get(), "verifyList"), nullptr);
        // Needed when the slot is still filled: returning to the member list only hides the review
        // view, and filling the slot again would not show it.
        base::setVisible(verify_.view(), true);
        sendGuildGetApplyMember();
    } else if (event == "btn_memberlistTouched") {
        base::setVisible(verify_.view(), false);
        // Members accepted during the review reach the list through this new request.
        sendGuildGetMember();
    }
}

void controler_owner_guild_main_layer::onWarTabEvent(const std::string& event) {
    if (event == "btn_gongxian_rankTouched")
        openRank(gongxian_, kGuildGongxianLayout, "gongXian", "controler_guild_gongxian_node");
    else if (event == "btn_guild_rankTouched")
        openRank(rank_, kGuildRankLayout, "guildRank", "controler_guild_guild_rank_node");
    else if (event == "btn_battleTouched")
        fire("btn_battleTouched"); // the guild system drops this layer: nothing of it is read after
}

// The caller chooses the slot, layout, anchor and owner name, so both rank popups share this path
// and can be open independently of each other. The listener holds the slot by reference, which
// works because both slots are members of the layer and outlive the popup they hold.
void controler_owner_guild_main_layer::openRank(GuildPopupSlot<controler_guild_rank_node>& slot, const char* layout,
                                                const char* anchor, const char* owner) {
    if (auto* popup = slot.fill(loadFor(slot, layout, root_.get(), anchor), mask_, owner))
        popup->addEventListener([&slot](GuildLayer*, const std::string& event, const Value&) {
            if (event == "exit")
                slot.close();
        });
}

void controler_owner_guild_main_layer::openMemberPopup(const Value& member) {
    auto* look = look_.fill(loadFor(look_, kGuildLookMemberLayout, root_.get(), "lookMemberInfo"), mask_);
    if (!look)
        return;
    // The record must be set before the views are drawn, since updateViews reads it from the
    // popup. While a popup is open its slot is in use, so another look click does not change the
    // member it shows.
    look->setMember(member);
    look->updateViews();
    look->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
        if (event == "button_exitTouched")
            closeUI_lookMemberInfo();
    });
}

// Reached in two ways: the popup's exit button and a successful removal reply.
void controler_owner_guild_main_layer::closeUI_lookMemberInfo() {
    look_.close();
}

void controler_owner_guild_main_layer::openShowcase() {
    auto* showcase = showcase_.fill(loadFor(showcase_, kGuildShowcaseLayout, root_.get(), "guildShow"), nullptr);
    // With the showcase already open there is no new part, so neither a second listener nor
    // another request follows.
    if (!showcase)
        return;
    showcase->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
        if (event == "button_exitTouched")
            showcase_.close();
        else if (event == "btn_bidingTouched")
            openBidding();
    });
    // Sent last, when the panel and its network listener exist to receive the reply.
    sendGetZhanshiList();
}

void controler_owner_guild_main_layer::openBidding() {
    // The dialog is opened with the mask, unlike the showcase. It closes on its own exit event or
    // through the bid reply handled in the constructor.
    if (auto* bidding = bidding_.fill(loadFor(bidding_, kGuildBiddingLayout, root_.get(), "biddingDialog"), mask_))
        bidding->addEventListener([this](GuildLayer*, const std::string& event, const Value&) {
            if (event == "exit")
                bidding_.close();
        });
}

} // namespace app
