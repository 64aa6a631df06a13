/*
 * Drives the city-war tab and the plain rank popups, both set up in their constructors. The tab
 * passes three clicks on as events, sends the attack purchase itself and redraws its counter from
 * the player's model whenever a count push arrives. The push is only a trigger: its payload is not
 * read. The rank popup takes its owner name from the caller, so one class serves two layouts.
 */
#include "app/views/gameWorld/guild/owner_guild/controler_guild_zhengba_node.h"

#include "app/models/player/model_user.h"
#include "app/net/SocketTcp.h"
#include "app/public/msg_c2s.h"
#include "app/public/msg_s2c.h"
#include "app/tools/AudioManager.h"
#include "app/views/base/NodeBinding.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"

namespace app {

namespace {
constexpr const char* kOwner = "controler_guild_zhengba_node";
} // namespace

controler_guild_zhengba_node::controler_guild_zhengba_node(engine::NodePtr root) : GuildLayer(std::move(root), kOwner) {
    engine::Node* panel1 = base::need(root_.get(), "Panel1", kOwner);
    engine::Node* panel2 = base::need(root_.get(), "Panel2", kOwner);
    const std::pair<engine::Node*, const char*> events[] = {
        {panel1, "btn_gongxian_rank"}, {panel1, "btn_guild_rank"}, {panel2, "btn_battle"}};
    for (const auto& [panel, name] : events) {
        // The lambda copies this string, so each button keeps its own event name after the loop
        // has ended.
        const std::string event = std::string(name) + "Touched";
        base::bindButton(panel, name, kOwner, [this, event](engine::ui::Widget*) {
            AudioManager::playButton();
            fire(event);
        });
    }
    base::bindButton(panel2, "btn_buyCount", kOwner, [](engine::ui::Widget*) {
        AudioManager::playButton();
        // The counter is not changed here; it follows when the count push arrives.
        gameTcp().SendMessage(MSG_C2MS_MAPWAR_BUY);
    });
    count_ = base::need(panel2, "text_attckCountValue", kOwner);
    listeners_.set(createGlobalEventListenerWithConfig({
        mainpage::on("net", std::to_string(MSG_MS2C_ROLE_UPDATE_MAPWAR_NUM),
                     [this](engine::EventCustom&) { drawCount(); }),
    }));
    listeners_.removeOnExit(root_.get());
    drawCount();
}

controler_guild_zhengba_node::~controler_guild_zhengba_node() = default;

void controler_guild_zhengba_node::drawCount() {
    base::setText(count_, std::to_string(MAIN_PLAYER().getBaseAttr().getAtkRemainTime()));
}

controler_guild_rank_node::controler_guild_rank_node(engine::NodePtr root, std::string owner)
    : GuildLayer(std::move(root), std::move(owner)) {
    // The parameter has been moved into the base class and also hides the accessor of the same
    // name, so the name is read back through this.
    engine::Node* panel = base::need(root_.get(), "Panel", this->owner());
    listView_ = base::needAs<engine::ui::ListView>(panel, "ListView", this->owner());
    engine::Node* templ = base::need(root_.get(), "ListView_itemTempleate", this->owner());
    if (templ) {
        templ->setVisible(false);
        if (listView_) {
            listView_->setItemModel(templ->clone());
            // The rows keep the template's own content: nothing feeds them.
            for (int i = 1; i <= kGuildRankRows; ++i) {
                listView_->pushBackDefaultItem();
                // List items count from 0 and tags from 1: row 1 is item 0, row 10 is item 9.
                if (engine::Node* row = listView_->getItem(long(i - 1))) {
                    row->setTag(i);
                    // Needed because the model was copied from a template that was already hidden.
                    row->setVisible(true);
                }
            }
        }
    }
    bindExit(panel);
}

} // namespace app
