#pragma once
// The city-war tab (`controler_guild_zhengba_node`), the own-guild layer's "争霸" tab, over
// "ui_instance/guild/owner_guild/guild_zhengba_node": the attack count ("Panel2" /
// "text_attckCountValue", drawn at construction and on every count push), the purchase of an
// attack (sent without checks: the reply's toast tells the outcome), and three events after the
// click sound: "btn_gongxian_rankTouched", "btn_guild_rankTouched" ("Panel1") and
// "btn_battleTouched" ("Panel2").
//
// The rank popups (`controler_guild_rank_node`, over "guild_gongxian_node" and
// "guild_guild_rank_node"): "Panel" holds the list and the exit (it fires "exit"); the list gets
// ten copies of the root's row template "ListView_itemTempleate", tagged 1 to 10 and left as the
// template draws them. They ask for nothing and listen to nothing.
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr const char* kGuildZhengbaLayout = "ui_instance/guild/owner_guild/guild_zhengba_node";
inline constexpr const char* kGuildGongxianLayout = "ui_instance/guild/owner_guild/guild_gongxian_node";
inline constexpr const char* kGuildRankLayout = "ui_instance/guild/owner_guild/guild_guild_rank_node";
inline constexpr int kGuildRankRows = 10;

class controler_guild_zhengba_node : public GuildLayer {
public:
    explicit controler_guild_zhengba_node(engine::NodePtr root);
    ~controler_guild_zhengba_node() override;

private:
    void drawCount();

    engine::Node* count_ = nullptr;
    mainpage::OwnedListeners listeners_;
};

class controler_guild_rank_node : public GuildLayer {
public:
    controler_guild_rank_node(engine::NodePtr root, std::string owner);
    engine::ui::ListView* listView() const { return listView_; }

private:
    engine::ui::ListView* listView_ = nullptr;
};

} // namespace app
