#include "app/views/base/OpenScreen.h"

namespace app::base {

OpenScreen::~OpenScreen() {
    forget();
}

void OpenScreen::track(engine::Node* view) {
    forget();
    if (!view)
        return;
    view_ = view->shared_from_this();
    handler_ = view->addNodeEventHandler([this](engine::NodeEvent e) {
        if (e == engine::NodeEvent::Exit || e == engine::NodeEvent::Cleanup) {
            view_.reset();
            handler_ = -1;
        }
    });
}

engine::Node* OpenScreen::view() const {
    return view_.lock().get();
}

void OpenScreen::forget() {
    if (auto v = view_.lock(); v && handler_ >= 0)
        v->removeNodeEventHandler(handler_);
    view_.reset();
    handler_ = -1;
}

} // namespace app::base
