#include "app/views/base/OpenScreen.h"

namespace app::base {

OpenScreen::~OpenScreen() {
    detach();
}

void OpenScreen::track(engine::Node* view, std::function<void()> onLeave) {
    detach();
    if (!view)
        return;
    state_->view = view->weak_from_this();
    state_->onLeave = std::move(onLeave);
    std::weak_ptr<State> weak = state_;
    // The handler holds only the record's state weakly: a record that went first is not reached,
    // and a view that is no longer the tracked one changes nothing.
    state_->handler = view->addNodeEventHandler([weak, view](engine::NodeEvent e) {
        if (e != engine::NodeEvent::Exit)
            return;
        auto state = weak.lock();
        if (!state || state->view.lock().get() != view)
            return;
        std::function<void()> onLeave = std::move(state->onLeave);
        view->removeNodeEventHandler(state->handler);
        *state = State{};
        if (onLeave)
            onLeave();
    });
}

void OpenScreen::forget() {
    detach();
}

void OpenScreen::detach() {
    if (engine::NodePtr view = state_->view.lock(); view && state_->handler >= 0)
        view->removeNodeEventHandler(state_->handler);
    *state_ = State{};
}

} // namespace app::base
