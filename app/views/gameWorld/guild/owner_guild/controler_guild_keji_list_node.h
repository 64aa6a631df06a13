#pragma once
// The guild tech panel (`controler_guild_keji_list_node`), the own-guild layer's "科技" tab, over
// "ui_instance/guild/owner_guild/guild_keji_list": the sciences of the last list reply in lazy
// pages, each row with its name, icon, level, effect text and the cost of the next level ("--" at
// the top), and a level-up button. A press stops at the top level ("科技已升至最高等级") or on too
// little guild resource ("军团资源不够"; equal is enough), else sends the science's id. A success
// reply redraws that science's own row only (a row not built yet: the entry alone; an id the
// list lacks: nothing). A science the table lacks shows "--" as name, effect and cost, and its
// button logs and sends nothing.
#include <memory>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/LazyListPages.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kGuildKejiLayout = "ui_instance/guild/owner_guild/guild_keji_list";
inline constexpr const char* kKejiAtTop = "科技已升至最高等级";
inline constexpr const char* kKejiNoResource = "军团资源不够";

class controler_guild_keji_list_node : public GuildLayer {
public:
    explicit controler_guild_keji_list_node(engine::NodePtr root);
    ~controler_guild_keji_list_node() override;

    const Value& techs() const { return list_; }
    const LazyListPages* pages() const { return pages_.get(); }
    // How often a row was drawn since the panel was made (each fill or redraw counts one).
    size_t rowDraws() const { return draws_; }

private:
    void onList(const Value& msgData);
    void onRaised(const Value& msgData);
    void fillRow(engine::Node* row, int index);
    void onLvUp(engine::ui::Widget* button);

    Value list_;
    std::unique_ptr<LazyListPages> pages_;
    size_t draws_ = 0;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
