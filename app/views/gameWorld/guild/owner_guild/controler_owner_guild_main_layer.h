#pragma once
// The own-guild layer (`controler_owner_guild_main_layer`), what a guild member sees when the
// guild screen opens, over "ui_instance/guild/owner_guild/owner_guild_main_layer": the header
// (the guild's name and resource, rewritten from the guild record on every info reply, a failed
// one too), the tab list ("信息", "成员", "科技", "争霸") with one panel each, built on the first
// selection and then only hidden and shown, the popups the panels ask for, and the exit.
//
// A tab change hides the panel shown so far, shows "Image_47" (hidden only on "争霸"), builds or
// shows the tab's panel with its request ("成员": setCurState("showMemberList") first, then the
// member list; "科技": the science list), and removes the showcase and the review list. The member
// popup, the rank popups and the bidding dialog show the popup mask while open; a kick success
// closes the member popup, a bid success the bidding dialog.
//
// The tab list (`controler_owner_guild_tab_list`) over "tabs": four check boxes "tab1" to "tab4"
// (tags 1 to 4). A touch on another tab plays the click sound, selects it and fires
// "selectedTabChange" {curSelTabName}; touching "争霸" so sets the tip "jt_jgcs" to 0. A touch on
// the selected tab keeps it and fires nothing; setSelectedTab fires only on a change and plays
// nothing. Tab 2 wears one marker while "jt_sq" is 1, tab 4 while "jt_jgcs" is 1.
#include <memory>
#include <string>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class CheckBox;
}

namespace app {

class controler_guild_info_node;
class controler_guild_member_list_node;
class controler_guild_look_member_node;
class controler_guild_member_verify_list;
class controler_guild_keji_list_node;
class controler_guild_zhengba_node;
class controler_guild_rank_node;
class controler_owner_guild_juntuan_zhanshi_node;
class controler_guild_bidding_node;

inline constexpr const char* kOwnerGuildLayout = "ui_instance/guild/owner_guild/owner_guild_main_layer";
inline constexpr const char* kGuildInfoLayout = "ui_instance/guild/owner_guild/guild_info_node";
inline constexpr const char* kGuildMemberListLayout = "ui_instance/guild/owner_guild/guild_member_list";
inline constexpr const char* kGuildLookMemberLayout = "ui_instance/guild/owner_guild/guild_look_member_node";

inline constexpr const char* kTabInfo = "信息";
inline constexpr const char* kTabMembers = "成员";
inline constexpr const char* kTabTech = "科技";
inline constexpr const char* kTabWar = "争霸";

class controler_owner_guild_tab_list {
public:
    using Callback = std::function<void(const std::string& event, const std::string& tabName)>;
    explicit controler_owner_guild_tab_list(engine::Node* tabs);
    void addEventListener(Callback cb) { callBack_ = std::move(cb); }
    void setSelectedTab(const std::string& name);
    // 1 to 4; -1 before the first selection.
    int selectedIndex() const { return selected_; }
    engine::ui::CheckBox* tab(int index) const;
    static int indexOf(const std::string& name);
    static std::string nameOf(int index);

private:
    void onTouched(int index, bool turnedOn);
    void drawTips();

    engine::Node* tabs_;
    int selected_ = -1;
    Callback callBack_;
    mainpage::OwnedListeners listeners_;
};

class controler_owner_guild_main_layer : public GuildLayer {
public:
    explicit controler_owner_guild_main_layer(engine::NodePtr root);
    ~controler_owner_guild_main_layer() override;

    void closeUI_lookMemberInfo();
    // The answers to the info panel's "btn_zhanshiTouched" and the showcase's "btn_bidingTouched":
    // no control of either fires them, so nothing in play opens the showcase or the bidding
    // dialog, but both answer their events. The showcase (no popup mask) asks for its list when
    // built; the bidding dialog shows the popup mask. Each opens only when it is not open.
    void openShowcase();
    void openBidding();

    controler_owner_guild_tab_list* tabList() const { return tabs_.get(); }
    controler_guild_info_node* infoPanel() const { return info_.get(); }
    controler_guild_member_list_node* memberPanel() const { return members_.get(); }
    controler_guild_look_member_node* memberPopup() const { return look_.get(); }
    controler_guild_member_verify_list* reviewList() const { return verify_.get(); }
    controler_guild_keji_list_node* techPanel() const { return keji_.get(); }
    controler_guild_zhengba_node* warTab() const { return war_.get(); }
    controler_guild_rank_node* contributionRank() const { return gongxian_.get(); }
    controler_guild_rank_node* guildRank() const { return rank_.get(); }
    controler_owner_guild_juntuan_zhanshi_node* showcase() const { return showcase_.get(); }
    controler_guild_bidding_node* bidding() const { return bidding_.get(); }
    engine::Node* popupMask() const { return mask_; }
    engine::Node* shownPanel() const { return shown_; }

private:
    void onTabChange(const std::string& name);
    void onMemberListEvent(const std::string& event, const Value& data);
    void openMemberPopup(const Value& member);
    void drawHeader();
    void onWarTabEvent(const std::string& event);
    void openRank(GuildPopupSlot<controler_guild_rank_node>& slot, const char* layout, const char* anchor,
                  const char* owner);
    // For an empty slot, its layout loaded under `host`'s child `anchor` (under the root when there
    // is none); null when the slot is filled or the layout is missing (logged).
    template <class Part>
    engine::NodePtr loadFor(const GuildPopupSlot<Part>& slot, const char* layout, engine::Node* host,
                            const char* anchor);

    engine::Node* background_ = nullptr;
    engine::Node* mask_ = nullptr;
    engine::Node* frame_ = nullptr;
    engine::Node* shown_ = nullptr;
    std::unique_ptr<controler_owner_guild_tab_list> tabs_;
    GuildPopupSlot<controler_guild_info_node> info_;
    GuildPopupSlot<controler_guild_member_list_node> members_;
    GuildPopupSlot<controler_guild_look_member_node> look_;
    GuildPopupSlot<controler_guild_member_verify_list> verify_;
    GuildPopupSlot<controler_guild_keji_list_node> keji_;
    GuildPopupSlot<controler_guild_zhengba_node> war_;
    GuildPopupSlot<controler_guild_rank_node> gongxian_, rank_;
    GuildPopupSlot<controler_owner_guild_juntuan_zhanshi_node> showcase_;
    GuildPopupSlot<controler_guild_bidding_node> bidding_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
