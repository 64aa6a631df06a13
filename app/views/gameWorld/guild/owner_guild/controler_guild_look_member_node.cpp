/*
 * Shows one guild member and offers the actions the viewer has on them. `updateViews()` draws the
 * fields of `member_`, works out a layout number from both posts and whether the member is the
 * player, and places that layout's buttons in numbered slots. Action keys connect the parts: the
 * button table maps a key to a widget name, a layout is a list of keys, and a press hands its key
 * to `onAction()`. The member's name and GUID are read at the press, so `member_` must still hold
 * the member on screen.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_look_member_node.h"

#include <array>
#include <utility>

#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_list_node.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_look_member_node";

// Key and button name of the ten actions.
constexpr std::array<std::pair<const char*, const char*>, 10> kButtons = {{
    {kActKick, "btn_memberLeave"},
    {kActDissolve, "btn_jieSan"},
    {kActLeave, "btn_playerLeave"},
    {kActAppoint, "btn_fuTuanZhang"},
    {kActRevoke, "btn_fuTuanZhang_quXiao"},
    {kActTransfer, "btn_zhuanRang"},
    {kActSpar, "btn_friendBattle"},
    {kActFriend, "btn_addFriend"},
    {kActMail, "btn_sendMail"},
    {kActFormation, "btn_lookFormation"},
}};

// Compares the text of the keys, not their addresses, and gives null for a key outside the table.
const char* buttonName(const std::string& key) {
    for (const auto& [k, name] : kButtons)
        if (key == k)
            return name;
    return nullptr;
}

} // namespace

// Picks one of eight layouts, by the viewer's post first. A viewer with post 2 gets 4 on their own
// entry, 5 on a member with post 1 and 6 on others; a viewer with a post other than 1 or 2 gets 7
// or 8, whatever the member's post.
int guildMemberLayoutNumber(int64_t viewerPost, int64_t memberPost, bool own) {
    if (viewerPost == 1)
        return own ? 1 : (memberPost == 2 ? 2 : 3);
    if (viewerPost == 2)
        return own ? 4 : (memberPost == 1 ? 5 : 6);
    return own ? 7 : 8;
}

// Layout n is at index n - 1, so the order of these rows must match the numbers of
// `guildMemberLayoutNumber()`. Within a row, the order of the keys is the order of the slots. A
// number outside 1 to 8 gives an empty list, which leaves all the buttons hidden; the static
// storage keeps the returned reference valid.
const std::vector<std::string>& guildMemberButtonLayout(int number) {
    static const std::vector<std::string> layouts[] = {
        {kActTransfer, kActDissolve},
        {kActKick, kActFriend, kActMail, kActRevoke},
        {kActKick, kActFriend, kActMail, kActAppoint},
        {kActLeave},
        {kActFriend, kActMail},
        {kActKick, kActFriend, kActMail},
        {kActLeave},
        {kActFriend, kActMail},
    };
    static const std::vector<std::string> none;
    return number >= 1 && number <= 8 ? layouts[number - 1] : none;
}

controler_guild_look_member_node::controler_guild_look_member_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner), member_(Value::table()) {
    panel_ = base::need(root_.get(), "Panel_1", kOwner);
    // The avatar is created once, with hero 0, and `updateViews()` then only switches its hero.
    // Without a holder `icon_` is not set, hence the check there.
    if (engine::Node* holder = base::need(panel_, "heroicon", kOwner)) {
        IconParams params;
        params.resourceNode = holder;
        icon_ = UIManager::CreateAvatarPart(0, params);
    }
    for (const auto& [key, name] : kButtons) {
        // Each handler owns a copy of its key, so it stays valid after the loop and all the
        // buttons can share `onAction()`.
        const std::string k = key;
        base::bindButton(panel_, name, kOwner, [this, k](engine::ui::Widget*) { onAction(k); });
    }
    // Fires its own event name, "button_exitTouched", so a listener has to wait for that one.
    base::bindButton(panel_, "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("button_exitTouched");
    });
}

controler_guild_look_member_node::~controler_guild_look_member_node() = default;

// Null for an unknown key, a missing panel or a missing widget; callers must check.
engine::Node* controler_guild_look_member_node::buttonOf(const std::string& key) const {
    const char* name = buttonName(key);
    return name && panel_ ? panel_->findByName(name) : nullptr;
}

// Can be run again for another member: texts, avatar and buttons are all set anew from `member_`.
// Missing fields fall back to empty text or 0.
void controler_guild_look_member_node::updateViews() {
    const Value& m = member_;
    if (icon_)
        icon_->setAvatarByHeroID(int(m.get("leaderTempleateID").asInt()));
    base::setText(base::need(panel_, "name", kOwner), m.get("playerName").asText(""));
    base::setText(base::need(panel_, "lv_value", kOwner), std::to_string(m.get("playerLv").asInt()));
    base::setText(base::need(panel_, "text_post", kOwner), guildPostName(m.get("post").asInt(), kOwner));
    base::setText(base::need(panel_, "zgx_value", kOwner), std::to_string(m.get("dkp").asInt()));
    const bool online = m.get("onlineState").asInt() == 1;
    base::setText(base::need(panel_, "onlineState", kOwner), online ? kMemberOnline : kMemberOffline,
                  online ? kOnlineColour : kOfflineColour);

    // The player's own entry is recognised by name, and it gets a layout of its own for every
    // post.
    const bool own = m.get("playerName").asText("") == MAIN_PLAYER().getBaseAttr().getName();
    layout_ = guildMemberLayoutNumber(MAIN_PLAYER().getGuild().getPost(), m.get("post").asInt(), own);
    // All buttons are hidden first, since the layout of the member shown before may have used
    // others.
    for (const auto& [key, name] : kButtons)
        base::setVisible(panel_ ? panel_->findByName(name) : nullptr, false);
    int slot = 1;
    // Slots are named from "btn1pos" up: layout 5 puts the friend button at "btn1pos" and the mail
    // button at "btn2pos". The slot number advances even when a button is missing, so that the
    // later buttons keep their places.
    for (const std::string& key : guildMemberButtonLayout(layout_)) {
        engine::Node* button = buttonOf(key);
        engine::Node* pos = base::need(panel_, "btn" + std::to_string(slot) + "pos", kOwner);
        ++slot;
        if (!button)
            continue;
        // Without its slot marker a button is still shown, at the position it already has.
        if (pos)
            button->setPosition(pos->getPosition());
        button->setVisible(true);
    }
}

// Sends the request for the key and changes nothing on screen. Appoint and revoke share one
// request and differ only in the post they set, 2 or 4. Keys without a branch end in the log line.
void controler_guild_look_member_node::onAction(const std::string& key) {
    AudioManager::playButton();
    const std::string name = member_.get("playerName").asText("");
    const std::string guid = member_.get("playerGUID").asText("");
    if (key == kActKick)
        sendGuildExpel(name, guid);
    else if (key == kActDissolve)
        sendGuildDissolve();
    else if (key == kActLeave)
        sendGuildQuit();
    else if (key == kActAppoint)
        sendSetGuanzhi(guid, 2);
    else if (key == kActRevoke)
        sendSetGuanzhi(guid, 4);
    else if (key == kActTransfer)
        sendZhuanrangGuild();
    else if (key == kActFriend)
        sendFriendApplyName(name);
    else if (key == kActMail)
        UIManager::createFriendsMailDialog(Value::record({{"GUID", guid}}));
    else
        engine::logInfo(kOwner, ": the button ", key, " does nothing");
}

} // namespace app
