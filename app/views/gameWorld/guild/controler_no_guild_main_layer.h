#pragma once
// The no-guild layer (`controler_no_guild_main_layer`), what a player without a guild sees when
// the guild screen opens, over "ui_instance/guild/no_guild/no_guild_main_layer": the guild list
// (`controler_no_guild_juntuan_zhanshi`, over "background"/"juntuan_zhanshi"), the create button
// that opens the creation dialog under "createGuildPanlePos" with the popup mask shown, and the
// exit, reported as "exit". The guild system sends the list request when it opens the layer; the
// layer itself never asks again and changes nothing on a net event.
//
// The list keeps a deep copy of the last list reply's entries, in the reply's order, and shows
// them in lazy pages. A row's "btn_join" applies (by the guild's name), "btn_cancel_join"
// withdraws (by its GUID); only the success replies swap the buttons, of the first entry with
// the reply's GUID. Row buttons act only on a tap.
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/public/info_code.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/LazyListPages.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

class controler_guild_create_node;

inline constexpr const char* kNoGuildLayout = "ui_instance/guild/no_guild/no_guild_main_layer";
inline constexpr const char* kGuildCreateLayout = "ui_instance/guild/no_guild/guild_create_node";

class controler_no_guild_juntuan_zhanshi {
public:
    explicit controler_no_guild_juntuan_zhanshi(engine::Node* view);
    engine::Node* getView() const { return view_; }

    // The entries as the last list reply gave them (a list from 1), none before it.
    const Value& listData() const { return list_; }
    size_t entryCount() const { return list_.length(); }
    const LazyListPages* pages() const { return pages_.get(); }

private:
    void onList(const Value& msgData);
    // A join or withdraw success: the first entry with `guid` gets `isApply`.
    void onApplyChanged(const Value& msgData, ResultCode success, int64_t isApply);
    void fillRow(engine::Node* row, int index);
    void showButtons(engine::Node* row, bool applied);
    Value entry(int index) const;
    void onRowButton(engine::ui::Widget* button, bool join);

    engine::Node* view_;
    Value list_;
    std::unique_ptr<LazyListPages> pages_;
    mainpage::OwnedListeners listeners_;
};

class controler_no_guild_main_layer : public GuildLayer {
public:
    explicit controler_no_guild_main_layer(engine::NodePtr root);
    ~controler_no_guild_main_layer() override;

    controler_no_guild_juntuan_zhanshi* guildList() const { return list_.get(); }
    controler_guild_create_node* createDialog() const { return dialog_.get(); }
    engine::Node* popupMask() const { return mask_; }

private:
    void openCreateDialog();
    void closeCreateDialog();

    std::unique_ptr<controler_no_guild_juntuan_zhanshi> list_;
    std::unique_ptr<controler_guild_create_node> dialog_;
    engine::Node* mask_ = nullptr;
    engine::Node* dialogPos_ = nullptr;
};

} // namespace app
