/*
 * Runs the guild creation dialog: the constructor writes the requirements and binds the buttons,
 * and a tap on the create button gathers the typed name and the player's current values, has
 * guildCreateRefusal() judge them and then either prompts or sends the request.
 */
#include "app/views/gameWorld/guild/controler_guild_create_node.h"

#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/public/guildConfig.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/TextField.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_create_node";

// Counts the bytes that start a character by skipping UTF-8 continuation bytes (10xxxxxx). "军团a"
// has 3 + 3 + 1 = 7 bytes and counts as 3.
size_t utf8Chars(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

// The order decides which text a founder failing several checks sees: too little silver and too
// low a level reports only the silver. Having exactly the needed amount passes.
std::optional<std::string> guildCreateRefusal(const GuildFounder& f) {
    const GuildConstants& need = guildConstants();
    if (f.name.empty())
        return "请输入军团名称";
    if (f.gold < need.Guild_NeedGold)
        return "银两不足";
    if (f.yuanBao < need.Guild_NeedYuanBao)
        return "元宝不足";
    if (utf8Chars(f.name) > kGuildNameMaxChars)
        return "军团名字最长6个字";
    if (f.level < need.Guild_NeedLevel)
        return "等级不足";
    return std::nullopt;
}

controler_guild_create_node::controler_guild_create_node(engine::NodePtr root) : GuildLayer(std::move(root), kOwner) {
    engine::Node* view = root_.get();
    const GuildConstants& need = guildConstants();
    base::setText(base::need(view, "text_yuanBaoValue", kOwner), std::to_string(need.Guild_NeedYuanBao));
    base::setText(base::need(view, "text_ylValue", kOwner), std::to_string(need.Guild_NeedGold));
    base::setText(base::need(view, "text_playerLvValue", kOwner), std::to_string(need.Guild_NeedLevel));
    base::bindButton(view, "btn_create", kOwner, [this](engine::ui::Widget*) { onCreate(); });
    bindExit(view);
}

void controler_guild_create_node::onCreate() {
    AudioManager::playButton();
    auto* field = base::needAs<engine::ui::TextField>(root_.get(), "TextField_1", kOwner);
    const model_playerBaseAttr& attr = MAIN_PLAYER().getBaseAttr();
    // Read at each tap, so silver gained while the dialog is open counts. A missing text field
    // gives an empty name, which the first check refuses.
    GuildFounder founder{field ? field->getString() : std::string(), attr.getGold(), attr.getYuanBao(), attr.getLv()};
    if (std::optional<std::string> refusal = guildCreateRefusal(founder)) {
        engine::logInfo(kOwner, "guild creation refused here: ", *refusal);
        UIManager_CreatePrompt_Operate(kOwner, kGuildCreatePromptTitle, *refusal);
        return;
    }
    sendGuildCreate(founder.name);
}

} // namespace app
