/*
 * Drives the Director's event dispatcher with made-up touches, so that tests go through the same
 * `handleTouch` entry for taps and drags. Tapping by name searches the running scene's tree, turns
 * the found node's centre into a world point and injects a touch there.
 */
#include "engine/core/TouchTesting.h"

#include <functional>

#include "engine/core/Director.h"

namespace engine {

void injectTouch(Vec2 p) {
    auto* d = Director::getInstance()->getEventDispatcher();
    d->handleTouch(TouchPhase::Began, p);
    d->handleTouch(TouchPhase::Ended, p);
}

// With 4 steps from x 0 to x 100 the moves land on 25, 50, 75 and 100, so the last one is already
// at `to`. Zero steps send no move.
void injectDrag(Vec2 from, Vec2 to, int steps) {
    auto* d = Director::getInstance()->getEventDispatcher();
    d->handleTouch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i)
        d->handleTouch(TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
    d->handleTouch(TouchPhase::Ended, to);
}

Vec2 worldCenterOf(const Node& node) {
    const Size& s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

bool tapNodeByName(std::string_view name) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return false;
    const Node* found = nullptr;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        // Depth first, parents before their children. The scene itself is not matched, and a
        // hidden node of that name is still searched below.
        for (auto& c : n.getChildren()) {
            if (found)
                return;
            if (c->getName() == name && c->isVisibleInTree())
                found = c.get();
            else
                walk(*c);
        }
    };
    walk(*scene);
    if (!found)
        return false;
    injectTouch(worldCenterOf(*found));
    return true;
}

} // namespace engine
