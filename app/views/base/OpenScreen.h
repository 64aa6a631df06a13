#pragma once
// A screen system's record of its open view: it forgets the view by itself when the view leaves
// its scene (closing, logout, a failed reconnect), so a later opening is never blocked.
#include <memory>

#include "engine/core/Node.h"

namespace app::base {

class OpenScreen {
public:
    OpenScreen() = default;
    OpenScreen(const OpenScreen&) = delete;
    OpenScreen& operator=(const OpenScreen&) = delete;
    ~OpenScreen();
    void track(engine::Node* view);
    bool isOpen() const { return view() != nullptr; }
    engine::Node* view() const;
    void forget();

private:
    std::weak_ptr<engine::Node> view_;
    int handler_ = -1;
};

} // namespace app::base
