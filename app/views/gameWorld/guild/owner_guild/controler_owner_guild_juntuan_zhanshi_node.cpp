/*
 * Shows a capped list of guilds from the latest showcase reply, each row a copy of a hidden
 * template. Construction only prepares the row model, the exit button and the listener. The rows
 * appear when a reply reaches onList, which stores the list, clears the old rows and has fillRow
 * write each new one. The owning layer sends the request after opening the panel and closes it on
 * the exit event.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_owner_guild_juntuan_zhanshi_node.h"

#include <algorithm>

#include "app/public/guildConfig.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {

constexpr const char* kOwner = "controler_owner_guild_juntuan_zhanshi_node";

// A payload that is not a table gives an empty Value, which onList reports as a missing guild
// list.
Value msgDataOf(engine::EventCustom& e) {
    const Value& payload = usedata(e);
    return payload.isTable() ? payload.get("msgData") : Value();
}

} // namespace

controler_owner_guild_juntuan_zhanshi_node::controler_owner_guild_juntuan_zhanshi_node(engine::NodePtr root)
    : GuildLayer(std::move(root), kOwner), list_(Value::table()) {
    listView_ = base::needAs<engine::ui::ListView>(root_.get(), "ListView", kOwner);
    if (engine::Node* templ = base::need(root_.get(), "ListView_itemTempleate", kOwner)) {
        // The copy is made before the template is hidden; onList still makes every row visible
        // itself.
        if (listView_)
            listView_->setItemModel(templ->clone());
        templ->setVisible(false);
    }
    base::bindButton(root_.get(), "button_exit", kOwner, [this](engine::ui::Widget*) {
        AudioManager::playButton();
        fire("button_exitTouched"); // the layer drops this panel: nothing of it is read after
    });
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_GET_ZHANSHI_LIST),
                     [this](engine::EventCustom& e) { onList(msgDataOf(e)); }),
    }));
    listeners_.removeOnExit(root_.get());
}

controler_owner_guild_juntuan_zhanshi_node::~controler_owner_guild_juntuan_zhanshi_node() = default;

void controler_owner_guild_juntuan_zhanshi_node::onList(const Value& msgData) {
    const Value guilds = msgData.get("guildList");
    if (!guilds.isTable()) {
        engine::logError(kOwner, "a showcase reply without its guild list: the rows stay");
        return;
    }
    // Stored before the list view is checked, so guilds() gives the latest reply even when the
    // layout has no list.
    list_ = guilds.clone();
    if (!listView_)
        return;
    listView_->removeAllItems();
    // Three guilds give 3 rows and 25 give 10. An empty table gives 0, which leaves the list
    // cleared.
    const int shown = std::min(kGuildShowcaseRows, int(list_.length()));
    for (int i = 1; i <= shown; ++i) {
        listView_->pushBackDefaultItem();
        // Items count from 0 while tags and list_ keys count from 1, so guild 1 is item 0.
        engine::Node* row = listView_->getItem(long(i - 1));
        if (!row)
            continue;
        row->setTag(i);
        row->setVisible(true);
        fillRow(row, i);
    }
    // Refreshed once after the loop, when all rows are filled.
    listView_->refreshView();
}

void controler_owner_guild_juntuan_zhanshi_node::fillRow(engine::Node* row, int index) {
    // The level is used twice, to choose the icon's image and as the printed development value.
    const Value g = list_.get(index);
    if (auto* icon = base::needAs<engine::ui::ImageView>(row, "icon", kOwner))
        icon->loadTexture(Guild_getImageName(int(g.get("lv").asInt())));
    base::setText(base::need(row, "name", kOwner), g.get("name").asText(""));
    base::setText(base::need(row, "junTuanZhang_value", kOwner), g.get("guildManagerName").asText(""));
    base::setText(base::need(row, "faZhanDu_value", kOwner), std::to_string(g.get("lv").asInt()));
    base::setText(base::need(row, "memberNum_value", kOwner),
                  std::to_string(g.get("memberCurNum").asInt()) + "/" + std::to_string(g.get("memberMaxNum").asInt()));
    base::setText(base::need(row, "xuanYan_value", kOwner), g.get("declaration").asText(""));
}

} // namespace app
