#pragma once
// The member list panel (`controler_guild_member_list_node`), the own-guild layer's "成员" tab,
// over "ui_instance/guild/owner_guild/guild_member_list": the members in the reply's order in
// lazy pages of ten, each row with the name, the leader hero's icon, the level, the post ("--"
// offline), "在线" in green or "脱机" in red, power and total contribution, and a look button
// only for an online member; the review button "btn_shenHe" (with the "jt_sq" red dot) and the
// member-list button "btn_memberlist" toggle the state.
//
// Events: "btn_lookTouched" {member = the row's record}, "btn_shenHeTouched" (then the state
// "showShenHe" and "jt_sq" set to 0), "btn_memberlistTouched" (then "showMemberList"). A
// successful kick reply requests the list once. A post outside 1 to 4 shows "--" and is logged.
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/LazyListPages.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kShowMemberList = "showMemberList";
inline constexpr const char* kShowShenHe = "showShenHe";
inline constexpr const char* kMemberOnline = "在线";
inline constexpr const char* kMemberOffline = "脱机";
inline constexpr engine::Color3B kOnlineColour{0, 255, 0};
inline constexpr engine::Color3B kOfflineColour{255, 0, 0};

// The post's name from the post table; "--" (logged, naming `owner`) for a post it lacks.
std::string guildPostName(int64_t post, const char* owner);

class controler_guild_member_list_node : public GuildLayer {
public:
    explicit controler_guild_member_list_node(engine::NodePtr root);
    ~controler_guild_member_list_node() override;

    void setCurState(const std::string& state);
    const std::string& curState() const { return state_; }
    const Value& members() const { return list_; }
    const LazyListPages* pages() const { return pages_.get(); }

private:
    void onList(const Value& msgData);
    void fillRow(engine::Node* row, int index);
    void onLook(engine::ui::Widget* button);
    void drawTip();

    engine::Node* listView_ = nullptr;
    engine::Node* shenHe_ = nullptr;
    engine::Node* memberlist_ = nullptr;
    std::string state_ = kShowMemberList;
    Value list_;
    std::unique_ptr<LazyListPages> pages_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
