#include "engine/animation/ArmatureData.h"

#include <algorithm>
#include <unordered_set>

#include "engine/animation/JsonRead.h"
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

using jsonread::FieldReader;
using jsonread::Json;

bool readBox(FieldReader& r, const Json& root, ArmatureData& out) {
    const Json* box = r.member(root, "", "box", true);
    if (!box || !r.object(*box, "box"))
        return false;
    double w = 0, h = 0;
    r.number(*box, "box", "width", w, true, 0, kMaxExtent);
    r.number(*box, "box", "height", h, true, 0, kMaxExtent);
    if (!r.ok())
        return false;
    if (w <= 0)
        return r.fail("box.width", "must be above 0");
    if (h <= 0)
        return r.fail("box.height", "must be above 0");
    // Without an origin the box stands centred on the armature's position, as a figure does.
    double x = -w / 2, y = 0;
    r.number(*box, "box", "x", x, false, -kMaxExtent, kMaxExtent);
    r.number(*box, "box", "y", y, false, -kMaxExtent, kMaxExtent);
    out.box = Rect(float(x), float(y), float(w), float(h));
    return r.ok();
}

bool readEvents(FieldReader& r, const Json& movement, const std::string& path, MovementData& out) {
    const Json* events = r.member(movement, path, "events", false);
    if (!events)
        return r.ok();
    std::string place = FieldReader::join(path, "events");
    if (!events->is_array())
        return r.fail(place, "expected a list");
    if (events->size() > kMaxEvents)
        return r.fail(place, "more than " + std::to_string(kMaxEvents) + " events");
    for (size_t i = 0; i < events->size(); ++i) {
        std::string at = FieldReader::index(place, i);
        const Json& e = (*events)[i];
        if (!r.object(e, at))
            return false;
        FrameEventData ev;
        int64_t frame = 0;
        if (!r.integer(e, at, "frame", frame, true, 0, out.frames - 1))
            return false;
        if (!r.string(e, at, "name", ev.name, true))
            return false;
        ev.frame = int(frame);
        out.events.push_back(std::move(ev));
    }
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return true;
}

bool readMovement(FieldReader& r, const Json& m, const std::string& path, MovementData& out) {
    if (!r.object(m, path))
        return false;
    int64_t frames = 0, blend = 0;
    r.string(m, path, "name", out.name, true);
    r.integer(m, path, "frames", frames, true, 1, kMaxFrames);
    r.number(m, path, "fps", out.fps, true, 0, kMaxFps);
    r.boolean(m, path, "loop", out.loop, true);
    r.integer(m, path, "blend", blend, false, 0, kMaxFrames);
    if (!r.ok())
        return false;
    if (out.fps <= 0)
        return r.fail(FieldReader::join(path, "fps"), "must be above 0");
    out.frames = int(frames);
    out.blendFrames = int(blend);
    return readEvents(r, m, path, out);
}

bool readMovements(FieldReader& r, const Json& root, ArmatureData& out) {
    const Json* list = r.member(root, "", "movements", true);
    if (!list)
        return false;
    if (!list->is_array() || list->empty())
        return r.fail("movements", "expected a list of at least one movement");
    if (list->size() > kMaxMovements)
        return r.fail("movements", "more than " + std::to_string(kMaxMovements));
    std::unordered_set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        std::string path = FieldReader::index("movements", i);
        MovementData m;
        if (!readMovement(r, (*list)[i], path, m))
            return false;
        if (!names.insert(m.name).second)
            return r.fail(path + ".name", "\"" + m.name + "\" appears twice");
        out.movements.push_back(std::move(m));
    }
    return true;
}
} // namespace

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

ArmatureReadResult readArmatureData(std::string_view bytes) {
    ArmatureReadResult result;
    auto root = jsonread::parse(bytes, result.error);
    if (!root)
        return result;

    FieldReader r;
    auto data = std::make_shared<ArmatureData>();
    int64_t version = 1;
    Color4B color;
    if (r.object(*root, "") && r.integer(*root, "", "version", version, false, 1, 1) &&
        r.string(*root, "", "armature", data->name, true) && readBox(r, *root, *data) &&
        r.color(*root, "", "color", color, true) && readMovements(r, *root, *data)) {
        data->color = color;
        result.data = std::move(data);
    } else {
        result.error = r.error();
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
