#pragma once
// Layout files (our JSON format, engine/layout/FORMAT.md): the node tree of a screen and its
// timeline.
//
// load("ui_instance/logo/logo_bg_layer") reads "ui_instance/logo/logo_bg_layer.json" through the
// search paths (an editor extension such as ".csb" on the name is replaced), builds the tree once
// and keeps it as a template; every load returns a fresh copy of the tree and of the timeline.
// A file that is missing or malformed gives an empty result and one log line naming the file and
// the place of the first problem; nothing is half-built.
//
// Node kinds are found by name in a registry. The built-in kinds are the widgets of engine/ui
// plus "Node" and "Sprite"; other parts of the engine add theirs with registerType (call it
// before loading files that use the kind).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/JsonFields.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"
#include "engine/texture/ImageRef.h"

namespace engine {

struct LayoutFile {
    NodePtr root;
    TimelinePtr timeline; // set (possibly empty: no frames) whenever root is
    Size designSize;
    explicit operator bool() const { return root != nullptr; }
};

// How a kind is read: `create` makes a bare node; `apply` reads the kind's own members after the
// common ones (name, position, size, ...) have been set, and on a problem records it with
// fields.fail(...) and returns false.
struct LayoutNodeType {
    std::function<NodePtr()> create;
    std::function<bool(Node& node, const jsonfile::Fields& fields)> apply;
};

class LayoutLoader {
public:
    static LayoutLoader* getInstance();
    static void destroyInstance();

    LayoutFile load(std::string_view name);
    NodePtr createNode(std::string_view name) { return load(name).root; }
    TimelinePtr createTimeline(std::string_view name) { return load(name).timeline; }
    // Drops cached templates, so that the next load reads the file again (after an update).
    void removeFromCache(std::string_view name);
    void purgeCache() { cache_.clear(); }
    size_t cachedCount() const { return cache_.size(); }

    // Builds from the file's bytes, without the cache; `fileName` names the file in log lines.
    static LayoutFile parse(std::string_view bytes, std::string_view fileName);

    static void registerType(const std::string& type, LayoutNodeType reader);
    static bool isTypeRegistered(std::string_view type);
    // The name a layout is cached and found by: without ".json" or ".csb".
    static std::string layoutKey(std::string_view name);

private:
    LayoutLoader() = default;
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, LayoutFile, Hash, std::equal_to<>> cache_;
};

namespace detail {
// The built-in kinds (LayoutTypes.cpp).
std::vector<std::pair<std::string, LayoutNodeType>> builtinLayoutTypes();
} // namespace detail

// Reads an image reference: "file.png", {"file": "file.png"} or {"frame": "name.png"}.
bool readImageRef(const jsonfile::Fields& fields, std::string_view key, ImageRef& out);

} // namespace engine
