#pragma once
// The guild showcase (`controler_owner_guild_juntuan_zhanshi_node`), a panel of the own-guild
// layer over "ui_instance/guild/owner_guild/owner_guild_juntuan_zhanshi": the guilds of the last
// showcase reply in its order, the first ten only (later entries are never shown and scrolling
// fetches nothing). Row i is tagged i and shows the level icon, the name, the leader ("我是团长"
// from the reply's handler), the level, "cur/max" members and the declaration. A reply replaces
// every row. "button_exit" plays the click sound and fires "button_exitTouched"; no control of it
// fires "btn_bidingTouched" (the layer answers that event all the same, see openBidding).
#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class ListView;
}

namespace app {

inline constexpr const char* kGuildShowcaseLayout = "ui_instance/guild/owner_guild/owner_guild_juntuan_zhanshi";
inline constexpr int kGuildShowcaseRows = 10;

class controler_owner_guild_juntuan_zhanshi_node : public GuildLayer {
public:
    explicit controler_owner_guild_juntuan_zhanshi_node(engine::NodePtr root);
    ~controler_owner_guild_juntuan_zhanshi_node() override;

    // The last reply's guilds (a table keyed 1, 2, ...; empty before the first reply).
    const Value& guilds() const { return list_; }
    engine::ui::ListView* listView() const { return listView_; }

private:
    void onList(const Value& msgData);
    void fillRow(engine::Node* row, int index);

    engine::ui::ListView* listView_ = nullptr;
    Value list_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
