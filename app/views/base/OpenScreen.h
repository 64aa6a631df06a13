#pragma once
// A screen system's record of its open screen. The system tracks the view it shows; the record
// forgets it by itself when that view leaves its scene, however it goes (the system's own close,
// a logout or a failed reconnect taking the game world away, a removal by someone else), as the
// view's listeners go with it. Without that a screen left open at a logout stayed marked open and
// ignored every later opening until the process restarted.
//
//   open_.track(root.get(), [this] { _controlerMap.clear(); });   // on opening
//   if (open_.isOpen()) return;                                     // one screen at a time
#include <functional>
#include <memory>

#include "engine/core/Node.h"

namespace app::base {

class OpenScreen {
public:
    OpenScreen() = default;
    OpenScreen(const OpenScreen&) = delete;
    OpenScreen& operator=(const OpenScreen&) = delete;
    ~OpenScreen();

    // Remembers `view`, a node its owners hold as an engine::NodePtr, as the open screen (a null view
    // is nothing open). `onLeave`, if given, runs
    // once when the view leaves its scene while it is still the tracked one, after the record has
    // forgotten it; it is where the system lets go of what it holds for the screen.
    void track(engine::Node* view, std::function<void()> onLeave = {});
    bool isOpen() const { return view() != nullptr; }
    // The open screen's view; null when none is open (or the view went without leaving a scene,
    // as one that never entered one does).
    engine::Node* view() const { return state_->view.lock().get(); }
    // Forgets the open screen now (the system closed it); `onLeave` does not run.
    void forget();

private:
    struct State {
        std::weak_ptr<engine::Node> view;
        int handler = -1;
        std::function<void()> onLeave;
    };
    void detach();
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace app::base
