#pragma once
// The guild info panel (`controler_guild_info_node`), the own-guild layer's "信息" tab, over
// "ui_instance/guild/owner_guild/guild_info_node" (every widget under "Panel_1"): the level icon,
// the development, the member count ("20/40"), the declaration and notice fields (at most 16 and
// 45 characters) with their send buttons, and the event list, a rich-text list of 480 × 215 under
// "neiZhengPos" with one "[d=1][/]" paragraph per event line (the second list, under
// "junShiPos", stays empty).
//
// It draws only on a successful info reply, from the guild record, replacing what the player
// typed and did not send. A send button counts the field's UTF-8 characters: over the limit a
// toast and nothing sent; else the text goes as it is, an empty one too (the server judges the
// right and the length). A successful set reply shows its echoed text in its field. It fires no
// event.
#include <memory>

#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace engine::ui {
class TextField;
}

namespace app {

class richTextListView;

inline constexpr const char* kXuanyanTooLong = "字符数过多, 最多输入16个字";
inline constexpr const char* kGonggaoTooLong = "字符数过多, 最多输入45个字";

class controler_guild_info_node : public GuildLayer {
public:
    explicit controler_guild_info_node(engine::NodePtr root);
    ~controler_guild_info_node() override;

    richTextListView* eventList() const { return events_.get(); }
    richTextListView* militaryList() const { return military_.get(); }
    engine::ui::TextField* declarationField() const { return xuanYan_; }
    engine::ui::TextField* noticeField() const { return gongGao_; }

private:
    void redraw();
    void sendText(engine::ui::TextField* field, int limit, const char* toast, bool declaration);

    engine::Node* panel_ = nullptr;
    engine::ui::TextField* xuanYan_ = nullptr;
    engine::ui::TextField* gongGao_ = nullptr;
    std::shared_ptr<richTextListView> events_, military_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
