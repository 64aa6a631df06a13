#pragma once
// The formation tab's panel ("阵型") over the main layout's node "formation". The tab itself is
// not built yet: the panel only hands out its node, which the main layer shows and hides, and
// a redraw writes one line saying so.
#include "engine/core/Node.h"

namespace app {

class controler_team2_formation_main_node {
public:
    explicit controler_team2_formation_main_node(engine::Node* view);
    engine::Node* getView() const { return view_; }
    // Called by the main layer on every switch to the tab.
    void updateViews();

private:
    engine::Node* view_ = nullptr;
};

} // namespace app
