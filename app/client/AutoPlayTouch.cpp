/*
 * Turns node names into taps: a name is looked up among the running scene's visible nodes, the
 * match becomes a world point at its centre, and that point is pressed and released within one
 * call. Nothing is kept between calls, so a null or false result only means no match is showing
 * now. The link check stands apart, telling callers whether waiting time counts.
 */
#include "app/client/AutoPlayTouch.h"

#include "app/commonLib/GlobalUpdate.h"
#include "app/models/Data_Login.h"
#include "engine/core/Director.h"

namespace app::autoplay {

namespace {
// Depth first in child order: a match deep under an earlier child wins over a later sibling, and
// the parent itself is not tested.
const engine::Node* findVisible(const engine::Node& parent, std::string_view name) {
    for (const auto& child : parent.getChildren()) {
        if (child->getName() == name && child->isVisibleInTree())
            return child.get();
        if (const engine::Node* found = findVisible(*child, name))
            return found;
    }
    return nullptr;
}
} // namespace

void tapAt(engine::Vec2 worldPoint) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->handleTouch(engine::TouchPhase::Began, worldPoint);
    dispatcher->handleTouch(engine::TouchPhase::Ended, worldPoint);
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

bool tapNamed(std::string_view name) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* found = scene ? findVisible(*scene, name) : nullptr;
    if (!found)
        return false;
    tapAt(centreOf(*found));
    return true;
}

bool tapNamedWithin(std::string_view within, std::string_view name) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* outer = scene ? findVisible(*scene, within) : nullptr;
    const engine::Node* found = outer ? findVisible(*outer, name) : nullptr;
    if (!found)
        return false;
    tapAt(centreOf(*found));
    return true;
}

const engine::Node* findPath(std::string_view path) {
    if (path.empty())
        return nullptr;
    const engine::Node* at = engine::Director::getInstance()->getRunningScene();
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        // Each part may lie at any depth below the previous one, without backtracking: "a/b"
        // searches only the first visible a for b.
        at = findVisible(*at, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

bool linkKnownAlive() {
    if (Data_Login().ResumeConnect)
        return false;
    // A nonzero heartbeat state matters only while the link is watched.
    return !GlobalDataUpdate().watchesLink() || HeartBeatLogic == 0;
}

} // namespace app::autoplay
