#pragma once
// Views, timelines and list items from the UI editor's layout files (engine/layout).
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace app {

class Component;
class ComponentHost;

// The node tree the layout file describes; null (and a log line from the loader) when the file is
// missing or malformed.
engine::NodePtr createViewWithLayout(std::string_view layoutFile);
// The file's timeline, to be run on a node built from the same file; null as above.
engine::TimelinePtr createActionWithLayout(std::string_view layoutFile);
// The root's child `itemName`, detached from a fresh tree of the file: the template of a list's
// items. Null, with a log line, when the file or the child is missing.
engine::NodePtr createListViewItemWithNodeLayout(std::string_view layoutFile, std::string_view itemName);

// The component bound to `object` under `name`, or null (also for no object).
Component* findComponent(const ComponentHost* object, const std::string& name);

} // namespace app
