// The server list popup: every game server in a grid of four columns inside the scroll area, the
// recently chosen ones in a row above it. A tap on an item chooses that server and closes the
// list; a drag scrolls the grid and chooses nothing.
#include <algorithm>
#include <cmath>

#include "app/commonLib/GlobalEvent.h"
#include "app/models/Data_Login.h"
#include "app/tools/AudioManager.h"
#include "app/views/loginview/LoginPopups.h"
#include "app/views/loginview/login_event.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
constexpr const char* kTag = "loginview";

engine::ui::Widget* touchPanel(engine::Node& item) {
    return item.findByNameAs<engine::ui::Widget>("Panel_1");
}

// Where an item's touch panel stands on screen.
engine::Vec2 screenPosition(const engine::Node& node) {
    return node.convertToWorldSpace({0, 0});
}
} // namespace

void UI_serverList::openAnimationEffect() {
    scroll_ = layout_.root->findByNameAs<engine::ui::ScrollView>("ScrollView_2");
    recent_ = layout_.root->findByName("recordseverlist");
    if (!scroll_ || !recent_)
        engine::logError(kTag, kServerListLayout, " lacks ScrollView_2 or recordseverlist");
    registerEvent();
    fillGrid();
    fillRecent();
}

void UI_serverList::showEntry(engine::Node& item, const ServerEntry& entry) {
    engine::Node* panel = touchPanel(item);
    if (!panel) {
        engine::logError(kTag, "a server item lacks Panel_1");
        return;
    }
    if (auto* name = panel->findByNameAs<engine::ui::Text>("name")) {
        name->setString(entry.name);
        if (const engine::Color4B* colour = model_Login::getServerStateColour(entry.state))
            name->setTextColor(*colour);
    }
    if (auto* state = panel->findByNameAs<engine::ui::ImageView>("serverstate"))
        showServerState(*state, entry.state);
}

void UI_serverList::fillGrid() {
    if (!scroll_)
        return;
    scroll_->setTouchEnabled(true);
    const engine::Size area = scroll_->getContentSize();
    const auto& servers = Data_Login().ServerList;
    // Rows reach below the area once there are more than it holds: the content grows with them,
    // so that every row can be scrolled into view.
    const int rows = int((servers.size() + kColumns - 1) / kColumns);
    const float innerHeight = std::max(area.height, float(rows) * kRowHeight + kTopMargin);
    scroll_->setInnerContainerSize({area.width, innerHeight});

    int placed = 0;
    for (const auto& [index, entry] : servers) {
        engine::NodePtr item = CreateServerItem(entry, index);
        if (!item)
            continue;
        const int column = placed % kColumns, row = placed / kColumns;
        const engine::Size size = item->getContentSize();
        item->setPosition(float(column) * area.width / kColumns + area.width / (2 * kColumns) - size.width / 2,
                          innerHeight - kTopMargin - size.height / 2 - float(row) * kRowHeight);
        scroll_->addChild(item);
        ++placed;
    }
    scroll_->jumpToBottom();
}

void UI_serverList::fillRecent() {
    if (!recent_)
        return;
    const model_Login& login = Data_Login();
    size_t shown = 0;
    for (int index : login.RECOVERY_SERVER_LIST) {
        if (shown == kRecentServersSaved)
            break;
        auto it = login.ServerList.find(index);
        if (index <= 0 || it == login.ServerList.end())
            continue; // an empty slot or a server the list no longer has takes no place
        engine::NodePtr item = CreateRecordServerItem(it->second, index);
        if (!item)
            continue;
        item->setPosition(kRecentStartX + kRecentStepX * float(shown), kRecentY);
        recent_->addChild(item);
        ++shown;
    }
}

engine::NodePtr UI_serverList::makeItem(const char* layout, const ServerEntry& entry, int index,
                                        engine::ui::Widget*& panel) {
    panel = nullptr;
    engine::NodePtr item = engine::LayoutLoader::getInstance()->createNode(layout);
    if (!item)
        return nullptr;
    showEntry(*item, entry);
    panel = touchPanel(*item);
    if (!panel)
        return item;
    panel->setTag(index);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(false); // the scroll area sees the drag too
    return item;
}

engine::NodePtr UI_serverList::CreateServerItem(const ServerEntry& entry, int index) {
    engine::ui::Widget* panel = nullptr;
    engine::NodePtr item = makeItem(kServerItemLayout, entry, index, panel);
    if (!panel)
        return item;
    struct Press {
        engine::Vec2 at;
        bool dragged = false;
    };
    auto press = std::make_shared<Press>();
    panel->addTouchEventListener(
        [this, press, index](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
            using T = engine::ui::Widget::TouchEventType;
            if (type == T::BEGAN) {
                press->at = screenPosition(*sender);
                press->dragged = false;
            } else if (type == T::MOVED) {
                const engine::Vec2 now = screenPosition(*sender);
                if (std::hypot(now.x - press->at.x, now.y - press->at.y) > kDragDistance)
                    press->dragged = true;
            } else if (type == T::ENDED && !press->dragged) {
                AudioManager::playButton();
                executeChooseServerLogic(index);
            }
        });
    return item;
}

engine::NodePtr UI_serverList::CreateRecordServerItem(const ServerEntry& entry, int index) {
    engine::ui::Widget* panel = nullptr;
    engine::NodePtr item = makeItem(kRecentServerItemLayout, entry, index, panel);
    if (!panel)
        return item;
    panel->addTouchEventListener([this, index](engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type) {
        using T = engine::ui::Widget::TouchEventType;
        if (type == T::BEGAN) {
            sender->setScale(1.1f);
        } else if (type == T::ENDED) {
            sender->setScale(1);
            AudioManager::playButton();
            executeChooseServerLogic(index);
        }
    });
    return item;
}

void UI_serverList::executeChooseServerLogic(int index) {
    engine::NodePtr keep = ptr(); // the choice may arrive from one of the popup's own items
    dispatchGlobaleEvent(kLoginModule, "event_chooseserver", Value(index));
    closeSelf();
}

} // namespace app
