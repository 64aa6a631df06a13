#pragma once
// The member popup (`controler_guild_look_member_node`), over
// "ui_instance/guild/owner_guild/guild_look_member_node" (every widget under "Panel_1"): the
// leader hero's icon, name, level, post, total contribution and online state of one member
// record, and the action buttons the viewer's post allows, placed on "btn1pos" to "btn4pos" in
// the order of one of eight layouts (guildMemberButtonLayout). A button sends its request at once
// on release, after the click sound: no confirmation, and the popup stays as it is. "发送邮件"
// opens the mail-to-player dialog for the member's GUID; "button_exit" fires
// "button_exitTouched". The popup is drawn once, by updateViews after setMember.
#include <memory>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guild/GuildLayer.h"

namespace app {

class hero_icon;

// The keys of the action buttons, which name them in the layouts.
inline constexpr const char* kActKick = "请离军团";
inline constexpr const char* kActDissolve = "解散军团";
inline constexpr const char* kActLeave = "退出军团";
inline constexpr const char* kActAppoint = "设置副团长";
inline constexpr const char* kActRevoke = "取消副团长";
inline constexpr const char* kActTransfer = "军团转让";
inline constexpr const char* kActSpar = "切磋";
inline constexpr const char* kActFriend = "加为好友";
inline constexpr const char* kActMail = "发送邮件";
inline constexpr const char* kActFormation = "查看阵容";

// The layout (1 to 8) of a viewer of `viewerPost` looking at a member of `memberPost`, `own`
// when the record is the viewer's own.
int guildMemberLayoutNumber(int64_t viewerPost, int64_t memberPost, bool own);
// The keys of layout 1 to 8, slot 1 first; empty for another number.
const std::vector<std::string>& guildMemberButtonLayout(int number);

class controler_guild_look_member_node : public GuildLayer {
public:
    explicit controler_guild_look_member_node(engine::NodePtr root);
    ~controler_guild_look_member_node() override;

    void setMember(const Value& member) { member_ = member.clone(); }
    void updateViews();
    const Value& member() const { return member_; }
    // The button of a key; null for a key the table lacks or a button the layout lacks.
    engine::Node* buttonOf(const std::string& key) const;
    int layoutNumber() const { return layout_; }

private:
    void onAction(const std::string& key);

    engine::Node* panel_ = nullptr;
    std::shared_ptr<hero_icon> icon_;
    Value member_;
    int layout_ = 0;
};

} // namespace app
