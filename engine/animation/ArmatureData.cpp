/*
 * Turns the bytes of an animation file into a checked ArmatureData, or into an error text that
 * names the failing place. readArmatureData parses the JSON and runs the readers for the box, the
 * movements and their events in turn, and the first failure ends the chain. The readers share one
 * Problem, through which the failing field's message reaches the result. Playback relies on what
 * is enforced here: sizes and fps above zero, unique movement names, and events inside their
 * movement and sorted by frame.
 */
#include "engine/animation/ArmatureData.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kTag = "animation";

// Bounds that keep a damaged file from asking for absurd amounts of memory or time.
constexpr int64_t kMaxFrames = 100000;
constexpr double kMaxFps = 1000;
constexpr size_t kMaxMovements = 1000;
constexpr size_t kMaxEvents = 10000;
constexpr double kMaxExtent = 100000;

using jsonfile::Fields;
using jsonfile::Json;
using jsonfile::Place;
using jsonfile::Problem;

bool readBox(const Fields& root, ArmatureData& out) {
    const Json* box = root.object("box", true);
    if (!box)
        return false;
    Place place = root.place().child("box");
    Fields f(*box, place, root.problem());
    double w = 0, h = 0;
    if (!f.number("width", w, 0, kMaxExtent, true) || !f.number("height", h, 0, kMaxExtent, true))
        return false;
    // The range check lets 0 through, so it is refused here: Armature::setData divides by both
    // sizes to place the anchor.
    if (w <= 0)
        return f.fail("width", "must be above 0");
    if (h <= 0)
        return f.fail("height", "must be above 0");
    // Without an origin the box stands centred on the armature's position, as a figure does.
    double x = -w / 2, y = 0;
    // Both are optional and keep the defaults above when absent: a width of 80 gives x = -40, so
    // the box runs from -40 to 40.
    if (!f.number("x", x, -kMaxExtent, kMaxExtent) || !f.number("y", y, -kMaxExtent, kMaxExtent))
        return false;
    out.box = Rect(float(x), float(y), float(w), float(h));
    return true;
}

// A movement without events is valid. `out.frames` must already be read, since it bounds the event
// frames.
bool readEvents(const Fields& movement, MovementData& out) {
    const Json* events = movement.find("events");
    if (!events)
        return true;
    if (!events->is_array())
        return movement.fail("events", "expected a list");
    if (events->size() > kMaxEvents)
        return movement.fail("events", "more than " + std::to_string(kMaxEvents) + " events");
    Place place = movement.place().child("events");
    for (size_t i = 0; i < events->size(); ++i) {
        Place at = place.at(i);
        const Json& e = (*events)[i];
        if (!e.is_object())
            return movement.problem().fail(at, "expected an object");
        Fields f(e, at, movement.problem());
        FrameEventData ev;
        // A movement of 10 frames takes events at 0 to 9. One at 10 would lie on the end of the
        // pass, where playback completes or wraps.
        if (!f.integer("frame", ev.frame, 0, out.frames - 1, true) || !f.string("name", ev.name, true, true))
            return false;
        out.events.push_back(std::move(ev));
    }
    // ArmatureAnimation::advance walks the list with one cursor and stops at the first event still
    // ahead, so an unsorted list would hold events back. Frames 5, 2, 5 become 2, 5, 5, with the
    // two fives in file order.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return true;
}

bool readMovement(const Json& m, const Place& place, Problem& problem, MovementData& out) {
    if (!m.is_object())
        return problem.fail(place, "expected an object");
    Fields f(m, place, problem);
    if (!f.string("name", out.name, true, true) || !f.integer("frames", out.frames, 1, kMaxFrames, true) ||
        !f.number("fps", out.fps, 0, kMaxFps, true) || !f.boolean("loop", out.loop, true) ||
        !f.integer("blend", out.blendFrames, 0, kMaxFrames))
        return false;
    // At 0 fps the position would never move and the movement would never complete.
    if (out.fps <= 0)
        return f.fail("fps", "must be above 0");
    return readEvents(f, out);
}

bool readMovements(const Fields& root, ArmatureData& out) {
    const Json* list = root.member("movements", true);
    if (!list)
        return false;
    if (!list->is_array() || list->empty())
        return root.fail("movements", "expected a list of at least one movement");
    if (list->size() > kMaxMovements)
        return root.fail("movements", "more than " + std::to_string(kMaxMovements));
    Place place = root.place().child("movements");
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        Place at = place.at(i);
        MovementData m;
        if (!readMovement((*list)[i], at, root.problem(), m))
            return false;
        // findMovement returns the first match and playWithIndex plays by name, so a second
        // movement of the same name could never be reached. The name is copied into the set, which
        // leaves `m` whole for the move below.
        if (!names.insert(m.name).second)
            return root.problem().fail(at.child("name"), "\"" + m.name + "\" appears twice");
        out.movements.push_back(std::move(m));
    }
    return true;
}
} // namespace

// The pointer leads into `movements`, so it lasts only as long as this object; whoever keeps it
// must keep the data too.
const MovementData* ArmatureData::findMovement(std::string_view movement) const {
    for (auto& m : movements)
        if (m.name == movement)
            return &m;
    return nullptr;
}

int ArmatureData::movementIndex(std::string_view movement) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movement)
            return int(i);
    return -1;
}

// Exactly one outcome is filled in: `data` on success, `error` on failure.
ArmatureReadResult readArmatureData(std::string_view bytes) {
    ArmatureReadResult result;
    // A syntax error is written to result.error by the parser itself, so an empty root needs no
    // further message.
    auto root = jsonfile::parse(bytes, result.error);
    if (!root)
        return result;
    Problem problem;
    Place top;
    if (!root->is_object()) {
        problem.fail(top, "expected an object");
        result.error = problem.text();
        return result;
    }
    Fields f(*root, top, problem);
    auto data = std::make_shared<ArmatureData>();
    // A file without a version counts as version 1, the one value the range below accepts.
    int64_t version = 1;
    Color4B color;
    if (f.integer("version", version, 1, 1) && f.string("armature", data->name, true, true) && readBox(f, *data) &&
        f.color4("color", color, true) && readMovements(f, *data)) {
        data->color = color;
        // The data are handed over only after every reader has succeeded, so a half-read armature
        // never gets out. From here on they are const.
        result.data = std::move(data);
    } else {
        result.error = problem.text();
    }
    return result;
}

std::shared_ptr<const ArmatureData> parseArmatureData(std::string_view bytes, std::string_view fileName) {
    ArmatureReadResult result = readArmatureData(bytes);
    if (!result.data)
        logError(kTag, fileName, ": ", result.error);
    return result.data;
}

} // namespace engine
