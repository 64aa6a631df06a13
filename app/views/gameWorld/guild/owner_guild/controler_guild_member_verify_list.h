#pragma once
// The application review list (`controler_guild_member_verify_list`), over
// "ui_instance/guild/owner_guild/guild_member_verify_list": the applicants of the last applicant
// reply in lazy pages, each row with the name, the leader hero's icon, the level, the last login
// ("登陆: 1天前") and the power, and its agree and refuse buttons (by the applicant's name). A
// success reply removes the first applicant of the reply's name and rebuilds the rows from the
// top, also when none matched. It requests nothing itself and fires no event.
#include <memory>
#include <string>

#include "app/commonLib/Value.h"
#include "app/views/gameWorld/guild/GuildLayer.h"
#include "app/views/gameWorld/guild/LazyListPages.h"
#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

inline constexpr const char* kGuildVerifyLayout = "ui_instance/guild/owner_guild/guild_member_verify_list";

// "登陆: " + the span since `elapsed` seconds + "前": days, else hours, else minutes; "1分钟"
// under a minute or for a time ahead.
std::string guildLastLoginText(int64_t elapsed);

class controler_guild_member_verify_list : public GuildLayer {
public:
    explicit controler_guild_member_verify_list(engine::NodePtr root);
    ~controler_guild_member_verify_list() override;

    const Value& applicants() const { return list_; }
    const LazyListPages* pages() const { return pages_.get(); }

private:
    void onList(const Value& msgData);
    void onDecided(const Value& msgData, int64_t success);
    void fillRow(engine::Node* row, int index);
    void onRowButton(engine::ui::Widget* button, bool agree);

    Value list_;
    std::unique_ptr<LazyListPages> pages_;
    mainpage::OwnedListeners listeners_;
};

} // namespace app
