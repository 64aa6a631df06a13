/*
 * Shows the guild record and sends edits of its two texts. The constructor binds the widgets,
 * creates both lists and registers three net listeners. A successful info reply makes `redraw()`
 * fill the panel from the player's guild record, while a successful set reply writes only its own
 * field from the text in the message. Both send buttons share `sendText()`, which differs between
 * them by field, limit, toast and request.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_info_node.h"

#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/public/guildConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/base/RichTextListView.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextMetrics.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_info_node";
constexpr float kListWidth = 480, kListHeight = 215;

// Gives an empty Value when the payload is no table, so the handlers can read fields through
// defaults instead of testing the event themselves.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

// A missing holder leaves the list off the screen but still returns it; `redraw()` relies on that,
// as it uses `events_` without a null check.
std::shared_ptr<richTextListView> listUnder(engine::Node* holder) {
    RichTextListParams params;
    params.width = kListWidth;
    params.height = kListHeight;
    params.backgroundColorType = engine::ui::Layout::BackGroundColorType::SOLID;
    params.backgroundColor = engine::Color3B{30, 26, 20};
    auto list = richTextListView::create(params);
    if (holder)
        holder->addChild(list);
    return list;
}

} // namespace

controler_guild_info_node::controler_guild_info_node(engine::NodePtr root) : GuildLayer(std::move(root), kOwner) {
    panel_ = base::need(root_.get(), "Panel_1", kOwner);
    xuanYan_ = base::needAs<engine::ui::TextField>(panel_, "tf_xuanYan", kOwner);
    gongGao_ = base::needAs<engine::ui::TextField>(panel_, "tf_gongGao", kOwner);
    // The limits come from the guild constants and are applied twice: here the field itself is
    // capped, and `sendText()` counts again before it sends.
    const GuildConstants& limits = guildConstants();
    if (xuanYan_) {
        xuanYan_->setMaxLengthEnabled(true);
        xuanYan_->setMaxLength(limits.Guild_Xuanyan);
    }
    if (gongGao_) {
        gongGao_->setMaxLengthEnabled(true);
        gongGao_->setMaxLength(limits.Guild_Gonggao);
    }
    events_ = listUnder(base::need(panel_, "neiZhengPos", kOwner));
    military_ = listUnder(base::need(panel_, "junShiPos", kOwner));
    // The limit is read from the constants again at each press; the final flag selects the
    // request, true for the declaration and false for the notice.
    base::bindButton(panel_, "btn_xy_editFinish", kOwner, [this](engine::ui::Widget*) {
        sendText(xuanYan_, guildConstants().Guild_Xuanyan, kXuanyanTooLong, true);
    });
    base::bindButton(panel_, "btn_gg_editFinish", kOwner, [this](engine::ui::Widget*) {
        sendText(gongGao_, guildConstants().Guild_Gonggao, kGonggaoTooLong, false);
    });
    // A reply without a result reads as -1 and is compared with the success code like any other.
    // The info reply serves only as a trigger, since `redraw()` takes its data from the guild
    // record; the two set replies carry the text they show.
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_GETINFO),
                     [this](engine::EventCustom& e) {
                         if (msgDataOf(e).get("result").asInt(-1) == eGUILD_FindSucced)
                             redraw();
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_SET_XUANYAN),
                     [this](engine::EventCustom& e) {
                         const Value d = msgDataOf(e);
                         if (d.get("result").asInt(-1) == eGUILD_SetXuanyan_Succed && xuanYan_)
                             xuanYan_->setString(d.get("xuanYan").asText(""));
                     }),
        mainpage::on("net", std::to_string(MSG_MS2C_SET_GONGGAO),
                     [this](engine::EventCustom& e) {
                         const Value d = msgDataOf(e);
                         if (d.get("result").asInt(-1) == eGUILD_SetGonggao_Succed && gongGao_)
                             gongGao_->setString(d.get("gongGao").asText(""));
                     }),
    }));
    // The handlers capture `this`, so their lifetime is tied to the root's exit from the scene.
    listeners_.removeOnExit(root_.get());
}

controler_guild_info_node::~controler_guild_info_node() = default;

// Needs the guild record to be up to date before the event arrives, because nothing from the
// message is passed in. Both text fields are overwritten each time, whether or not the player was
// editing them.
void controler_guild_info_node::redraw() {
    const model_guild& guild = MAIN_PLAYER().getGuild();
    if (auto* icon = base::needAs<engine::ui::ImageView>(panel_, "icon", kOwner))
        icon->loadTexture(Guild_getImageName(int(guild.getLv())));
    base::setText(base::need(panel_, "faZhanDu_value", kOwner), std::to_string(guild.getLv()));
    base::setText(base::need(panel_, "memberNum_value", kOwner),
                  std::to_string(guild.getMemberCurNum()) + "/" + std::to_string(guild.getMaxMemberNum()));
    if (xuanYan_)
        xuanYan_->setString(guild.getDeclarationContent());
    if (gongGao_)
        gongGao_->setString(guild.getAnnouncementContent());
    // The record holds the whole list of event lines, so the old paragraphs go first; without the
    // clear, every further info reply would show them again. The view is refreshed once, after the
    // last line is pushed.
    events_->clear();
    for (const std::string& line : guild.getSystemMsgList())
        events_->pushString("[d=1][/]" + line + "\n");
    events_->refreshView();
}

// Common path of both send buttons. The fields are not changed here: the shown text is replaced
// only when a successful reply comes back.
void controler_guild_info_node::sendText(engine::ui::TextField* field, int limit, const char* toast, bool declaration) {
    AudioManager::playButton();
    if (!field)
        return;
    const std::string text = field->getString();
    // Counts characters, not bytes: 16 Chinese characters take 48 bytes in UTF-8 but count as 16,
    // so they pass a limit of 16, and a 17th brings the toast.
    if (engine::ui::utf8Length(text) > size_t(limit)) {
        UIManager::CreateSamplePrompt(toast);
        return;
    }
    if (declaration)
        sendSetXuanyan(text);
    else
        sendSetGonggao(text);
}

} // namespace app
