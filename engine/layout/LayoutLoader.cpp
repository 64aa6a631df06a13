/*
 * Builds node trees and timelines from JSON layout files and hands out copies of them. load()
 * turns a name into a cache key, reads and parses the file on a miss, keeps the result as a
 * template and returns clones of it. parse() reads the timeline, then lets buildNode() recurse
 * through the nodes, creating each from the type registry and applying common members,
 * type-specific members and children in that order. A single bad member makes the whole parse fail
 * with one warning and an empty LayoutFile. The registry is separate from the loader instance and
 * outlives it.
 */
#include "engine/layout/LayoutLoader.h"

#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/RelativeLayout.h"
#include "engine/ui/Widget.h"

namespace engine {

using namespace jsonfile;

namespace {
constexpr std::string_view kTag = "layout";
constexpr int kMaxDepth = 64; // deeper than any screen; keeps garbled files off the stack
LayoutLoader* g_loader = nullptr;

// Together with std::equal_to<>, is_transparent lets the registry be searched with a string_view
// without building a std::string.
struct TypeHash : std::hash<std::string_view> {
    using is_transparent = void;
};
using Registry = std::unordered_map<std::string, LayoutNodeType, TypeHash, std::equal_to<>>;

Registry& registry() {
    // Filled on the first call, so types can be registered at any time, even during static
    // initialization. If a built-in name came twice, emplace would keep the first.
    static Registry types = [] {
        Registry r;
        for (auto& [name, type] : detail::builtinLayoutTypes())
            r.emplace(name, std::move(type));
        return r;
    }();
    return types;
}

// ---------------------------------------------------------------- common members

bool readScale(const Fields& f, Node& n) {
    // A single number scales both axes, so 2 means the same as [2, 2]. Anything else goes to
    // vec2(), which also words the error.
    const Json* v = f.find("scale");
    if (!v)
        return true;
    if (v->is_number()) {
        n.setScale(v->get<float>());
        return true;
    }
    Vec2 s;
    if (!f.vec2("scale", s))
        return false;
    n.setScale(s.x, s.y);
    return true;
}

bool readRelativeLayout(const Fields& f, Node& n) {
    const Json* v = f.find("layout");
    if (!v)
        return true;
    if (!v->is_object())
        return f.fail("layout", "expected an object");
    // Only nodes that implement RelativeLayoutHolder can store these values. On other nodes the
    // member is an error rather than being silently dropped.
    auto* holder = dynamic_cast<ui::RelativeLayoutHolder*>(&n);
    if (!holder)
        return f.fail("layout", std::string("a ") + std::string(n.typeName()) + " takes no relative layout");
    // Fields keeps a reference to its Place, so this must be a named local that lives as long as
    // `lf`. Errors then read like "root.layout.left: ...".
    Place place = f.place().child("layout");
    Fields lf(*v, place, f.problem());
    ui::RelativeLayout r;
    const std::pair<const char*, std::optional<float>*> members[] = {{"percentX", &r.percentX},
                                                                     {"percentY", &r.percentY},
                                                                     {"percentWidth", &r.percentWidth},
                                                                     {"percentHeight", &r.percentHeight},
                                                                     {"left", &r.left},
                                                                     {"right", &r.right},
                                                                     {"top", &r.top},
                                                                     {"bottom", &r.bottom}};
    for (auto& [key, slot] : members) {
        // Skipping absent keys keeps "not given" apart from an explicit 0: "left": 0 sets the
        // slot, a missing "left" leaves it at its default.
        if (!lf.has(key))
            continue;
        float value = 0;
        if (!lf.number(key, value, -1e6, 1e6))
            return false;
        *slot = value;
    }
    // Stored only after every member has been read. The values take effect when parse() applies
    // relative layout to the finished tree.
    holder->setRelativeLayout(r);
    return true;
}

bool readCommon(const Fields& f, Node& n) {
    // Locals hold the value used when a member is absent. Position, anchor and the cascade flags
    // start from the node, so what create() chose survives. Name, tag, z, visibility, opacity,
    // colour, rotation and flips start from fixed defaults, and the setters below write those over
    // anything create() set.
    std::string name;
    int tag = Node::kInvalidTag, z = 0, opacity = 255;
    Vec2 position = n.getPosition(), anchor = n.getAnchorPoint();
    Size size;
    bool visible = true, flipX = false, flipY = false, cascadeOpacity = n.isCascadeOpacityEnabled(),
         cascadeColor = n.isCascadeColorEnabled();
    float rotation = 0;
    Color3B color = Color3B::white();
    // All members are checked before the setters below run, and || stops at the first failure.
    // readScale and readRelativeLayout write to the node themselves, so they come last; on failure
    // buildNode drops the node anyway.
    if (!f.string("name", name) || !f.integer("tag", tag, INT_MIN, INT_MAX) || !f.vec2("position", position) ||
        !f.size("size", size) || !f.vec2("anchor", anchor) || !f.integer("z", z, -1000000, 1000000) ||
        !f.boolean("visible", visible) || !f.integer("opacity", opacity, 0, 255) || !f.color("color", color) ||
        !f.number("rotation", rotation, -1e6, 1e6) || !f.boolean("flipX", flipX) || !f.boolean("flipY", flipY) ||
        !f.boolean("cascadeOpacity", cascadeOpacity) || !f.boolean("cascadeColor", cascadeColor) || !readScale(f, n) ||
        !readRelativeLayout(f, n))
        return false;
    n.setName(name);
    n.setTag(tag);
    n.setPosition(position);
    n.setAnchorPoint(anchor);
    n.setLocalZOrder(z);
    n.setVisible(visible);
    n.setOpacity(uint8_t(opacity));
    n.setColor(color);
    n.setRotation(rotation);
    n.setFlippedX(flipX);
    n.setFlippedY(flipY);
    n.setCascadeOpacityEnabled(cascadeOpacity);
    n.setCascadeColorEnabled(cascadeColor);

    auto* w = dynamic_cast<ui::Widget*>(&n);
    // `size` does not start from the node's own size, so it may be applied only when the file
    // gives one. Setting it regardless would overwrite the size the node was created with.
    if (f.has("size")) {
        // A size in the file is the widget's own: it no longer follows its image or text.
        if (w)
            w->ignoreContentAdaptWithSize(false);
        n.setContentSize(size);
    }
    static constexpr const char* widgetOnly[] = {"touchEnabled", "swallowTouches", "propagateTouches", "enabled",
                                                 "bright"};
    if (!w) {
        // Widget members on a plain node are reported, so a touch setting that could have no
        // effect does not go unnoticed.
        for (const char* key : widgetOnly)
            if (f.has(key))
                return f.fail(key, std::string("a ") + std::string(n.typeName()) + " is not a widget");
        return true;
    }
    // Starting from the widget's present state keeps the defaults of its kind for members the file
    // leaves out.
    bool touch = w->isTouchEnabled(), swallow = w->isSwallowTouches(), propagate = w->isPropagateTouchEvents(),
         enabled = w->isEnabled(), bright = w->isBright();
    if (!f.boolean("touchEnabled", touch) || !f.boolean("swallowTouches", swallow) ||
        !f.boolean("propagateTouches", propagate) || !f.boolean("enabled", enabled) || !f.boolean("bright", bright))
        return false;
    w->setTouchEnabled(touch);
    w->setSwallowTouches(swallow);
    w->setPropagateTouchEvents(propagate);
    if (!enabled)
        w->setEnabled(false);
    if (!bright)
        w->setBright(false);
    return true;
}

// Builds one node and everything below it, or returns null. Null normally comes with a recorded
// problem, except when create() itself returns null. One bad descendant discards the whole tree,
// since each level passes the null on.
NodePtr buildNode(const Json& j, const Place& place, Problem& problem, int depth) {
    // The root has depth 0, so 64 levels below it are accepted and the next one is refused. The
    // comma expression records the problem and then yields the null result.
    if (depth > kMaxDepth)
        return problem.fail(place, "nested deeper than " + std::to_string(kMaxDepth)), nullptr;
    if (!j.is_object())
        return problem.fail(place, "expected an object"), nullptr;
    Fields f(j, place, problem);
    std::string type;
    if (!f.string("type", type, true))
        return nullptr;
    auto it = registry().find(type);
    if (it == registry().end())
        return f.fail("type", "unknown kind \"" + type + "\""), nullptr;
    NodePtr node = it->second.create();
    if (!node || !readCommon(f, *node))
        return nullptr;
    // The type's own reader is optional. It runs after the common members, so it sees them and can
    // override them, and before the children are added.
    if (it->second.apply && !it->second.apply(*node, f)) {
        // A reader may return false without saying why; this makes sure there is a message with a
        // place.
        if (!problem.any())
            f.fail("type", "the " + type + " could not be read");
        return nullptr;
    }
    const Json* children = f.find("children");
    if (!children)
        return node;
    if (!children->is_array())
        return f.fail("children", "expected an array"), nullptr;
    // Places are linked by pointer, so this one and childPlace must stay alive during the
    // recursive call. A bad type in the third child is then reported at "root.children[2].type".
    Place childrenPlace = place.child("children");
    auto* widget = dynamic_cast<ui::Widget*>(node.get());
    for (size_t i = 0; i < children->size(); ++i) {
        Place childPlace = childrenPlace.at(i);
        NodePtr child = buildNode((*children)[i], childPlace, problem, depth + 1);
        if (!child)
            return nullptr;
        if (widget)
            widget->addContentChild(std::move(child));
        else
            node->addChild(std::move(child));
    }
    return node;
}

// Fills `out` as it goes, so after a failure it may hold some of the animations or events; parse()
// then discards it.
bool readTimeline(const Json& j, const Place& place, Problem& problem, TimelineData& out) {
    if (!j.is_object())
        return problem.fail(place, "expected an object");
    Fields f(j, place, problem);
    // Duration is read first because it is the upper bound for every frame number below.
    if (!f.integer("duration", out.duration, 0, 1000000, true) || !f.number("speed", out.speed, 0, 1000))
        return false;
    if (const Json* anims = f.find("animations")) {
        if (!anims->is_array())
            return f.fail("animations", "expected an array");
        Place ap = place.child("animations");
        for (size_t i = 0; i < anims->size(); ++i) {
            Place p = ap.at(i);
            const Json& a = (*anims)[i];
            if (!a.is_object())
                return problem.fail(p, "expected an object");
            Fields af(a, p, problem);
            TimelineAnimation anim;
            // Start must be read before end, since it becomes end's lower bound. With duration 60
            // and start 10, an end from 10 to 60 passes and 5 is out of range. An animation may
            // start and end on the same frame.
            if (!af.string("name", anim.name, true) || !af.integer("start", anim.startIndex, 0, out.duration, true) ||
                !af.integer("end", anim.endIndex, anim.startIndex, out.duration, true))
                return false;
            if (anim.name.empty())
                return af.fail("name", "empty");
            // Names must be unique within the timeline. The check compares against the animations
            // accepted so far, so the error points at the later duplicate.
            for (auto& other : out.animations)
                if (other.name == anim.name)
                    return af.fail("name", "\"" + anim.name + "\" given twice");
            out.animations.push_back(std::move(anim));
        }
    }
    if (const Json* events = f.find("events")) {
        if (!events->is_array())
            return f.fail("events", "expected an array");
        Place ep = place.child("events");
        for (size_t i = 0; i < events->size(); ++i) {
            Place p = ep.at(i);
            const Json& e = (*events)[i];
            if (!e.is_object())
                return problem.fail(p, "expected an object");
            Fields ef(e, p, problem);
            FrameEvent event;
            // Events use the same inclusive 0 to duration range. Several may share a frame; they
            // are kept in file order, not sorted.
            if (!ef.integer("frame", event.frame, 0, out.duration, true) || !ef.string("text", event.text, true))
                return false;
            out.events.push_back(std::move(event));
        }
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------- image references

bool readImageRef(const Fields& f, std::string_view key, ImageRef& out) {
    // A plain string is short for {"file": ...}. Only the form is checked here, not whether the
    // image exists. An absent key succeeds and leaves `out` alone.
    const Json* v = f.find(key);
    if (!v)
        return true;
    if (v->is_string()) {
        out = {v->get<std::string>(), TextureResType::LOCAL, nullptr};
        return true;
    }
    // Exactly one member is required, so giving both "file" and "frame" is an error and begin() is
    // the sole entry.
    if (v->is_object() && v->size() == 1) {
        auto it = v->begin();
        if ((it.key() == "file" || it.key() == "frame") && it->is_string()) {
            out = {it->get<std::string>(), it.key() == "frame" ? TextureResType::PLIST : TextureResType::LOCAL,
                   nullptr};
            return true;
        }
    }
    return f.fail(key, "expected an image: \"file.png\", {\"file\": \"file.png\"} or {\"frame\": \"name\"}");
}

// ---------------------------------------------------------------- loading

LayoutLoader* LayoutLoader::getInstance() {
    // Created on first use without a lock, so first calls must not race each other.
    if (!g_loader)
        g_loader = new LayoutLoader;
    return g_loader;
}

void LayoutLoader::destroyInstance() {
    // The cached templates go with the instance, and pointers from earlier getInstance() calls
    // become invalid. Registered types stay, and the next getInstance() starts with an empty
    // cache.
    delete g_loader;
    g_loader = nullptr;
}

void LayoutLoader::registerType(const std::string& type, LayoutNodeType reader) {
    // Replaces an existing entry, built-in ones included. Layouts already in the cache were built
    // with the old reader and stay so until removed.
    registry()[type] = std::move(reader);
}

bool LayoutLoader::isTypeRegistered(std::string_view type) {
    return registry().count(type) != 0;
}

std::string LayoutLoader::layoutKey(std::string_view name) {
    // Names that reduce to the same key share one cache entry. load() adds ".json" to the key to
    // get the file name.
    return resourceKey(name, ".json", {".csb"});
}

LayoutFile LayoutLoader::parse(std::string_view bytes, std::string_view fileName) {
    // The one exit for failures: logs the reason with the file name and returns an empty
    // LayoutFile.
    auto bad = [&](const std::string& why) {
        logWarn(kTag, "layout '", fileName, "': ", why, "; nothing built");
        return LayoutFile{};
    };
    std::string error;
    auto doc = jsonfile::parse(bytes, error);
    if (!doc)
        return bad(error);
    if (!doc->is_object())
        return bad("top level: expected an object");
    Problem problem;
    // An empty Place, so paths in messages start directly with "root", "timeline" or "designSize".
    Place top;
    Fields f(*doc, top, problem);
    const Json* root = f.find("root");
    if (!root)
        return bad("root: missing");
    Size design;
    if (!f.size("designSize", design))
        return bad(problem.text());
    TimelineData timeline;
    // Read before the nodes, so a broken timeline is reported without building a tree. When
    // absent, `timeline` keeps its defaults and a Timeline is still created from it.
    if (const Json* t = f.find("timeline"); t && !readTimeline(*t, top.child("timeline"), problem, timeline))
        return bad(problem.text());
    Place rootPlace = top.child("root");
    NodePtr tree = buildNode(*root, rootPlace, problem, 0);
    // The fallback text covers a create() that returned null, which records no problem.
    if (!tree)
        return bad(problem.any() ? problem.text() : "root: could not be built");
    // Runs once on the complete tree and before the root's size is read, so a design size taken
    // from the root is the one after layout.
    ui::applyRelativeLayoutTree(*tree);
    // Tests for the member rather than for a zero size, so an explicit [0, 0] is kept.
    if (!f.has("designSize"))
        design = tree->getContentSize();
    return {std::move(tree), Timeline::create(std::move(timeline)), design};
}

LayoutFile LayoutLoader::load(std::string_view name) {
    std::string key = layoutKey(name);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        FileUtils* files = FileUtils::getInstance();
        std::string file = key + ".json";
        std::string path = files->fullPathForFilename(file);
        auto bytes = path.empty() ? std::nullopt : files->getDataFromFile(path);
        // Failures here and in parse() are not cached, so a later load() of the same name tries
        // the file again.
        if (!bytes) {
            logWarn(kTag, "layout '", file, "': not found in the search paths; nothing built");
            return {};
        }
        LayoutFile built = parse(*bytes, file);
        if (!built)
            return {};
        it = cache_.emplace(key, std::move(built)).first;
    }
    const LayoutFile& t = it->second;
    // The cached tree is a template and is never handed out itself, not even on the first load.
    // Callers get clones, so adding or moving their nodes leaves the template unchanged.
    return {t.root->clone(), t.timeline->clone(), t.designSize};
}

void LayoutLoader::removeFromCache(std::string_view name) {
    // Goes through the same key as load(), so any spelling that loads a layout also removes it.
    // The next load() reads the file again; an unknown name does nothing.
    auto it = cache_.find(layoutKey(name));
    if (it != cache_.end())
        cache_.erase(it);
}

} // namespace engine
