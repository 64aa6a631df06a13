/*
 * Keeps a copy of the science list and draws it in lazily built rows. A list reply replaces
 * `list_` and resets the pages, which call `fillRow()` for each row they build; a raise reply
 * changes one entry and redraws its row if it exists. The 1-based list index ties the parts
 * together: `fillRow()` stores it as the button's tag, and `onLvUp()` uses that tag to find the
 * entry again.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_keji_list_node.h"

#include "app/commonLib/GlobalTouchControl.h"
#include "app/models/player/model_user.h"
#include "app/net/GuildRequests.h"
#include "app/public/guildConfig.h"
#include "app/public/info_code.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/UI_Manager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_guild_keji_list_node";

Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

// A maximum level above 0 serves as the test that the science table has this id.
bool known(int id) {
    return Guild_GetKeji_Maxlv(id) > 0;
}

} // namespace

controler_guild_keji_list_node::controler_guild_keji_list_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner), list_(Value::table()) {
    auto* listView = base::needAs<engine::ui::ListView>(root_.get(), "ListView", kOwner);
    engine::Node* templ = base::need(root_.get(), "ListView_itemTempleate", kOwner);
    if (templ) {
        // The handler is set on the template, before any row exists, so it can't know its entry;
        // it passes on the pressed widget, whose tag tells `onLvUp()` which one is meant.
        if (auto* up = base::needAs<engine::ui::Widget>(templ, "btn_lvUp", kOwner))
            up->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::Widget::TouchEventType t) {
                if (globalTouchEvent(*w, int(t)))
                    onLvUp(w);
            });
        // The model is cloned before the template is hidden, so that the rows are not copied from
        // an invisible widget.
        if (listView)
            listView->setItemModel(templ->clone());
        templ->setVisible(false);
    }
    pages_ = std::make_unique<LazyListPages>(listView, [this](engine::Node* row, int index) { fillRow(row, index); });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_OPEN_KEJI_LIST),
                     [this](engine::EventCustom& e) { onList(msgDataOf(e)); }),
        mainpage::on("net", std::to_string(MSG_MS2C_LVUP_KEJI),
                     [this](engine::EventCustom& e) { onRaised(msgDataOf(e)); }),
    }));
    listeners_.removeOnExit(root_.get());
}

controler_guild_keji_list_node::~controler_guild_keji_list_node() = default;

void controler_guild_keji_list_node::onList(const Value& msgData) {
    const Value techs = msgData.get("keJiList");
    // A reply without a list table leaves the current rows and entries as they are.
    if (!techs.isTable())
        return;
    // The panel takes its own copy, because `onRaised()` later writes new levels into the entries.
    list_ = techs.clone();
    pages_->reset(list_.length());
}

void controler_guild_keji_list_node::onRaised(const Value& msgData) {
    if (msgData.get("result").asInt(-1) != eGUILD_KejiLvupSucced)
        return;
    // The defaults differ on purpose: a reply without an id reads as -1 and an entry without one
    // as -2, so the two never match each other.
    const int64_t id = msgData.get("id").asInt(-1);
    for (int i = 1; size_t(i) <= list_.length(); ++i) {
        Value e = list_.get(i);
        if (e.get("id").asInt(-2) != id)
            continue;
        // The entry is changed before the row is drawn, as `fillRow()` reads the level from
        // `list_` again. A row built later picks up the new level the same way.
        e.set("lv", double(msgData.get("lv").asInt()));
        if (engine::Node* row = pages_->rowOf(i))
            fillRow(row, i);
        return;
    }
    engine::logInfo(kOwner, ": a raise of science ", id, ", which the list does not hold: no row changes");
}

// Serves both the first build of a row and its redraw, so it must set every widget that depends on
// the entry.
void controler_guild_keji_list_node::fillRow(engine::Node* row, int index) {
    ++draws_;
    const Value e = list_.get(index);
    const int id = int(e.get("id").asInt());
    const int lv = int(e.get("lv").asInt());
    const bool have = known(id);
    if (!have)
        engine::logInfo(kOwner, ": science ", id, " is not in the science table: shown as --");
    base::setText(base::need(row, "name", kOwner), have ? Guild_GetKeji_name(id) : "--");
    base::setText(base::need(row, "lv_value", kOwner), std::to_string(lv));
    base::setText(base::need(row, "skillDec", kOwner), have ? Guild_GetKeji_miaoshu(id, lv) : "--");
    if (auto* icon = base::needAs<engine::ui::ImageView>(row, "icon", kOwner); icon && have)
        icon->loadTexture(Guild_GetKeji_icon(id));
    // An unknown science counts as being at the top, which keeps the cost lookup to levels the
    // table has. With a maximum of 10, level 9 shows the cost of level 10, and level 10 shows
    // "--".
    const bool top = !have || lv >= Guild_GetKeji_Maxlv(id);
    base::setText(base::need(row, "useRes_value", kOwner),
                  top ? "--" : std::to_string(Guild_GetKeji_LvupneedRenqi(id, lv + 1)));
    if (engine::Node* b = base::need(row, "btn_lvUp", kOwner))
        b->setTag(index);
}

void controler_guild_keji_list_node::onLvUp(engine::ui::Widget* button) {
    const int index = button->getTag();
    // Tags are valid from 1 to the list length; 0 or a larger number is logged before any entry is
    // read.
    if (index < 1 || size_t(index) > list_.length()) {
        engine::logError(kOwner, "a level-up button carries entry ", index, ", which the list does not hold");
        return;
    }
    AudioManager::playButton();
    const Value e = list_.get(index);
    const int id = int(e.get("id").asInt());
    const int lv = int(e.get("lv").asInt());
    // This check must precede the top-level one: an unknown science has a maximum of 0 or less, so
    // a level of 0 would otherwise bring the "at the top" toast.
    if (!known(id)) {
        engine::logInfo(kOwner, ": science ", id, " is not in the science table: nothing is sent");
        return;
    }
    if (lv >= Guild_GetKeji_Maxlv(id)) {
        UIManager::CreateSamplePrompt(kKejiAtTop);
        return;
    }
    // The cost is that of the level to be reached. If it is 500, a guild with 499 gets the toast
    // and one with 500 sends. Neither level nor resource is changed here; the row waits for the
    // reply in `onRaised()`.
    if (MAIN_PLAYER().getGuild().getCurPopularValue() < Guild_GetKeji_LvupneedRenqi(id, lv + 1)) {
        UIManager::CreateSamplePrompt(kKejiNoResource);
        return;
    }
    sendLvupKeji(id);
}

} // namespace app
