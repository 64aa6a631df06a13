/*
 * Lists the applicants waiting for a decision and sends an agree or refuse request for the row
 * that was clicked. A click leaves the rows as they are: an applicant goes only when a success
 * reply names them, and onDecided then drops the entry and rebuilds the pages. Rows and clicks are
 * joined by 1-based tags into the held list, so a new list must be followed by a page reset. The
 * applicants come in a reply that the owning layer asks for.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_member_verify_list.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/net/GuildRequests.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/tools/TIME_HELPER.h"
#include "app/views/base/NodeBinding.h"
#include "app/views/ui_templeate/icons.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_member_verify_list";

// Without a table payload the handlers get an empty Value: onList then keeps its rows and
// onDecided compares the default -1.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

} // namespace

// Only the largest unit that is not zero is shown and the rest is dropped: 90000 seconds is 1 day
// and 1 hour and reads "1天", 7500 is 2 hours and 5 minutes and reads "2小时", 150 reads "2分钟".
std::string guildLastLoginText(int64_t elapsed) {
    std::string span = "1分钟";
    if (elapsed >= 60) {
        const TIME_HELPER::DayHourMinute t = TIME_HELPER::timeBySecond(elapsed);
        if (t.days > 0)
            span = std::to_string(t.days) + "天";
        else if (t.hours > 0)
            span = std::to_string(t.hours) + "小时";
        else if (t.minutes > 0)
            span = std::to_string(t.minutes) + "分钟";
    }
    return "登陆: " + span + "前";
}

controler_guild_member_verify_list::controler_guild_member_verify_list(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner), list_(Value::table()) {
    auto* listView = base::needAs<engine::ui::ListView>(root_.get(), "ListView", kOwner);
    engine::Node* templ = base::need(root_.get(), "ListView_itemTempleate", kOwner);
    if (templ) {
        for (const auto& [name, agree] : {std::pair{"btn_agree", true}, std::pair{"btn_cancel", false}}) {
            auto* button = base::needAs<engine::ui::Widget>(templ, name, kOwner);
            if (!button)
                continue;
            // A plain copy is needed because a structured binding cannot be captured by a lambda
            // in C++17.
            const bool isAgree = agree;
            button->addTouchEventListener([this, isAgree](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
                if (globalTouchEvent(*w, int(t)))
                    onRowButton(w, isAgree);
            });
        }
        // The copy is taken once both buttons have their listeners and before the template is
        // hidden.
        if (listView)
            listView->setItemModel(templ->clone());
        templ->setVisible(false);
    }
    pages_ = std::make_unique<LazyListPages>(listView, [this](engine::Node* row, int index) { fillRow(row, index); });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_GET_APPLYMEMBER),
                     [this](engine::EventCustom& e) { onList(msgDataOf(e)); }),
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_INSERT_MEMBER),
                     [this](engine::EventCustom& e) { onDecided(msgDataOf(e), eGUILD_InsertSuccess); }),
        mainpage::on("net", std::to_string(MSG_MS2C_GUILD_CANCEL_APPLY),
                     [this](engine::EventCustom& e) { onDecided(msgDataOf(e), eGUILD_CancelSuccess); }),
    }));
    listeners_.removeOnExit(root_.get());
}

controler_guild_member_verify_list::~controler_guild_member_verify_list() = default;

void controler_guild_member_verify_list::onList(const Value& msgData) {
    const Value applicants = msgData.get("verifyList");
    // A reply without the table keeps the present rows, while an empty table is accepted and
    // clears them.
    if (!applicants.isTable())
        return;
    list_ = applicants.clone();
    pages_->reset(list_.length());
}

void controler_guild_member_verify_list::onDecided(const Value& msgData, int64_t success) {
    // A failed decision leaves the list and its rows alone, so the applicant can still be decided
    // on.
    if (msgData.get("result").asInt(-1) != success)
        return;
    const std::string name = msgData.get("playerName").asText("");
    // The list is rebuilt instead of having a hole cut in it. With applicants A, B and C and a
    // success for B, A is copied to key 1, B is skipped and C goes to key 2.
    Value kept = Value::table();
    bool removed = false;
    for (size_t i = 1; i <= list_.length(); ++i) {
        const Value e = list_.get(int(i));
        // The flag limits the removal to one entry, so a later entry with the same name is kept.
        if (!removed && e.get("playerName").asText("") == name) {
            removed = true;
            continue;
        }
        // Taking the next key from the length keeps the keys at 1, 2, ... without gaps, which the
        // loops and the tag check depend on.
        kept.set(int(kept.length() + 1), e);
    }
    if (!removed)
        engine::logInfo(kOwner, ": a decision on ", name, ", whom the list does not hold: the rows are rebuilt");
    list_ = kept;
    // The rebuild also renews the tags: entries behind the removed one have moved down by one, and
    // an old tag would name the wrong applicant.
    pages_->reset(list_.length());
}

void controler_guild_member_verify_list::fillRow(engine::Node* row, int index) {
    const Value a = list_.get(index);
    base::setText(base::need(row, "name", kOwner), a.get("playerName").asText(""));
    if (engine::Node* icon = base::need(row, "main_layout", kOwner))
        HERO_ICON_HELPER::updateIcon(base::needAs<engine::ui::ImageView>(icon, "bg", kOwner),
                                     base::needAs<engine::ui::ImageView>(icon, "icon", kOwner),
                                     base::needAs<engine::ui::ImageView>(icon, "guide", kOwner),
                                     int(a.get("leaderTempleateID").asInt()));
    base::setText(base::need(row, "lv_value", kOwner), std::to_string(a.get("playerLv").asInt()));
    // The span is measured against the server's time and fixed when the row is filled; it does not
    // count on while the row is shown.
    const int64_t now = TIME_HELPER::serverNow();
    base::setText(base::need(row, "onlineState", kOwner), guildLastLoginText(now - a.get("lastLoginTime").asInt()));
    base::setText(base::need(row, "power_value", kOwner), std::to_string(a.get("power").asInt()));
    // Both buttons carry the same index. Which decision is meant comes from the flag in their
    // listeners, not from the tag.
    for (const char* name : {"btn_agree", "btn_cancel"})
        if (engine::Node* b = base::need(row, name, kOwner))
            b->setTag(index);
}

// The tag must lie between 1 and the list's length, otherwise the click is logged and nothing is
// sent. The request carries only the applicant's name, the same key by which onDecided later finds
// the entry.
void controler_guild_member_verify_list::onRowButton(engine::ui::Widget* button, bool agree) {
    const int index = button->getTag();
    if (index < 1 || size_t(index) > list_.length()) {
        engine::logError(kOwner, "a row button carries entry ", index, ", which the list does not hold");
        return;
    }
    AudioManager::playButton();
    const std::string name = list_.get(index).get("playerName").asText("");
    if (agree)
        sendGuildInsertMember(name);
    else
        sendGuildCancelApply(name);
}

} // namespace app
