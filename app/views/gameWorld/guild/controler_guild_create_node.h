#pragma once
// The guild creation dialog (`controler_guild_create_node`), over
// "ui_instance/guild/no_guild/guild_create_node": it shows the founding's yuanbao, silver and level
// (written once, when it is built), takes the name in "TextField_1" and, on "btn_create", checks
// in this order that the name is not empty, that the silver and the yuanbao suffice, that the name
// has at most six characters (UTF-8) and that the level suffices. The first failing check shows
// its text in the two-button prompt titled "提示" and sends nothing; else the name goes out as
// typed. The dialog stays open and takes no touch lock; the reply is the handler's and the guild
// system's. "button_exit" reports "exit". It registers no bus listener.
#include <optional>
#include <string>

#include "app/views/gameWorld/guild/GuildLayer.h"

namespace app {

inline constexpr const char* kGuildCreatePromptTitle = "提示";
inline constexpr size_t kGuildNameMaxChars = 6;

struct GuildFounder {
    std::string name;
    int64_t gold = 0;
    int64_t yuanBao = 0;
    int64_t level = 0;
};
// The text of the first failing check against the guild table's needs, none when every check
// passes.
std::optional<std::string> guildCreateRefusal(const GuildFounder& founder);

class controler_guild_create_node : public GuildLayer {
public:
    explicit controler_guild_create_node(engine::NodePtr root);

private:
    void onCreate();
};

} // namespace app
