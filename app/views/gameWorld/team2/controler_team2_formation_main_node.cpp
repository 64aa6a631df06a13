/*
 * Holds the formation tab's node as a plain pointer, without owning it, and answers each redraw
 * with one log line.
 */
#include "app/views/gameWorld/team2/controler_team2_formation_main_node.h"

#include "engine/base/Log.h"

namespace app {

controler_team2_formation_main_node::controler_team2_formation_main_node(engine::Node* view) : view_(view) {}

void controler_team2_formation_main_node::updateViews() {
    engine::logInfo("teamSystem2", "controler_team2_formation_main_node: the formation tab is not built; nothing redrawn");
}

} // namespace app
