#pragma once
// What the main page's controllers share beyond the node binding (app/views/base/NodeBinding.h)
// and the visible-area sizing (app/views/base/VisibleArea.h): red-dot markers and the bus
// listeners a part owns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/commonLib/GlobalEvent.h"
#include "app/views/base/NodeBinding.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace app::mainpage {

inline constexpr const char* kTag = "mainPage";

// Keeps one marker named "tip" on `host` while `wanted`, at `pos` in the host's coordinates.
void showTip(engine::Node* host, bool wanted, engine::Vec2 pos);
// A tip id's state from the tip manager (0 for an id it does not hold).
int tipState(std::string_view id);
// A bus listener row with the fixed priority 1.
inline GlobalEventConfig on(std::string module, std::string event, GlobalEventCallback cb) {
    return GlobalEventConfig{std::move(module), std::move(event), std::move(cb), 1, ""};
}
// The bus listeners a controller owns: removed when its node leaves the scene (removeOnExit) or
// when the controller goes, whichever comes first.
class OwnedListeners {
public:
    OwnedListeners() = default;
    OwnedListeners(const OwnedListeners&) = delete;
    OwnedListeners& operator=(const OwnedListeners&) = delete;
    ~OwnedListeners();
    void set(GlobalEventListenerMap m) { *map_ = std::move(m); }
    void removeOnExit(engine::Node* node);
    void removeAll();
    const GlobalEventListenerMap& map() const { return *map_; }

private:
    std::shared_ptr<GlobalEventListenerMap> map_ = std::make_shared<GlobalEventListenerMap>();
};
// The player's level.
int64_t playerLevel();

} // namespace app::mainpage
