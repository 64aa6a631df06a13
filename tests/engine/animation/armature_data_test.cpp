/*
 * Checks how parseArmatureData turns the bytes of an armature file into data or refuses them. One
 * test reads two good fixtures field by field, a table of bad inputs checks which place the error
 * names, and the last test cuts and garbles a good file byte by byte. The failure tests lean on
 * one contract: a refused input gives a null result and exactly one log line. The inputs are plain
 * strings, so most of them need no file on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "engine/animation/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {
// CLIENT_TEST_FIXTURES has to be a string literal, as it is joined to the next literal at compile
// time. The plain TESTs here have no fixture class that would set search paths, so the path starts
// from that macro.
std::string fixture(const std::string& name) {
    return FileUtils::getInstance()->getStringFromFile(CLIENT_TEST_FIXTURES "/animation/" + name);
}

// A valid one-movement file with `movement` spliced in as the movement's fields.
std::string withMovement(const std::string& movement) {
    // The text lands between the array brackets as it is, so it must bring its own braces: a
    // quoted "idle" makes an array holding a string, and two objects with a comma between them
    // make two movements.
    return R"({"armature": "a", "box": {"width": 10, "height": 10}, "color": "#ffffff", "movements": [)" + movement +
           "]}";
}
} // namespace

TEST(ArmatureDataReader, ReadsEveryFieldOfTheExample) {
    auto data = parseArmatureData(fixture("hero.json"), "hero.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "hero");
    EXPECT_EQ(data->box, Rect(-40, 0, 80, 120)); // default origin: centred, standing on its position
    EXPECT_EQ(data->color, (Color4B{0x40, 0xa0, 0xe0, 255}));
    ASSERT_EQ(data->movements.size(), 3u);
    const MovementData& skill = data->movements[1];
    EXPECT_EQ(skill.name, "skill_1");
    EXPECT_EQ(skill.frames, 10);
    EXPECT_DOUBLE_EQ(skill.fps, 10);
    EXPECT_FALSE(skill.loop);
    EXPECT_EQ(skill.blendFrames, 4);
    // Stops the test on a wrong count, so the indexing below can't run past the end.
    ASSERT_EQ(skill.events.size(), 3u);
    EXPECT_EQ(skill.events[0].name, "hurt_");
    EXPECT_EQ(skill.events[1].name, "sound_gy1"); // same frame: file order kept
    EXPECT_EQ(skill.events[2].frame, 9);
    EXPECT_TRUE(data->movements[0].loop);
    EXPECT_EQ(data->movementIndex("die"), 2);
    EXPECT_EQ(data->findMovement("nope"), nullptr);

    auto effect = parseArmatureData(fixture("effect.ExportJson"), "effect");
    ASSERT_TRUE(effect);
    // A centred default would put a box of width 10 at x -5, so x 0 shows that this file's own
    // origin is used.
    EXPECT_EQ(effect->box, Rect(0, 0, 10, 20));
    EXPECT_EQ(effect->color.a, 0x80);
}

TEST(ArmatureDataReader, RejectsBadFilesWithOneLineNamingFileAndPlace) {
    struct Case {
        std::string bytes, place;
    };
    // The rows depend on which fault is reported first. {"armature": 7} also lacks box, color and
    // movements, yet the one line must name the armature, so reordering checks in the reader can
    // break rows that seem unrelated. Event frames run from 0 to frames - 1, which makes frame 5
    // of 5 the first one out of range.
    const Case cases[] = {
        {"", "byte 0"},
        {R"({"armature": "a", "box": )", "byte"},
        {"\xff\xfe garbage", "byte"},
        {R"({"armature": "a"} trailing)", "byte"},
        {"[1, 2]", "top level: expected an object"},
        {std::string(100000, '[') + std::string(100000, ']'), "top level: expected an object"}, // no recursion
        {R"({"box": {"width": 1, "height": 1}, "color": "#ffffff", "movements": []})", "armature: missing"},
        {R"({"armature": 7})", "armature: expected a string"},
        {R"({"version": 2, "armature": "a"})", "version"},
        {R"({"armature": "a", "box": {"width": 0, "height": 1}})", "box.width"},
        {R"({"armature": "a", "box": {"width": 1, "height": "tall"}})", "box.height"},
        {R"({"armature": "a", "box": {"width": 1, "height": 1}, "color": "red"})", "color"},
        {R"({"armature": "a", "box": {"width": 1, "height": 1}, "color": "#12345g"})", "color"},
        {R"({"armature": "a", "box": {"width": 1, "height": 1}, "color": "#123456", "movements": []})", "movements"},
        {withMovement(R"("idle")"), "movements[0]: expected an object"},
        {withMovement(R"({"name": "m", "frames": "ten", "fps": 30, "loop": true})"), "movements[0].frames"},
        {withMovement(R"({"name": "m", "frames": 2.5, "fps": 30, "loop": true})"), "movements[0].frames"},
        {withMovement(R"({"name": "m", "frames": 0, "fps": 30, "loop": true})"), "movements[0].frames"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 0, "loop": true})"), "movements[0].fps"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30, "loop": "yes"})"), "movements[0].loop"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30})"), "movements[0].loop: missing"},
        {withMovement(R"({"name": "", "frames": 5, "fps": 30, "loop": true})"), "movements[0].name"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30, "loop": true, "events": {}})"), "movements[0].events"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30, "loop": true, "events": [{"frame": 5, "name": "x"}]})"),
         "movements[0].events[0].frame"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30, "loop": true, "events": [{"frame": 1}]})"),
         "movements[0].events[0].name"},
        {withMovement(R"({"name": "m", "frames": 5, "fps": 30, "loop": true},
                         {"name": "m", "frames": 5, "fps": 30, "loop": true})"),
         "movements[1].name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 200));
        LogCapture log;
        EXPECT_FALSE(parseArmatureData(c.bytes, "anim/bad.json"));
        ASSERT_EQ(log.lines().size(), 1u);
        // The place must follow the file name directly, but what comes after it is free: "byte"
        // accepts any offset.
        EXPECT_NE(log.lines()[0].text.find("anim/bad.json: " + c.place), std::string::npos) << log.lines()[0].text;
    }
}

// Every cut of a good file, and the file with any one byte garbled, gives either the data or
// nothing with one log line; never a crash or a partly read armature.
TEST(ArmatureDataReader, TruncatedAndGarbledFilesFailCleanly) {
    const std::string good = fixture("hero.json");
    ASSERT_FALSE(good.empty());
    LogCapture log;
    for (size_t cut = 0; cut < good.size(); ++cut) {
        log.clear();
        // The view stops inside a longer buffer with no terminator at the cut. A parser that
        // looked for one instead of using the length would read on into the good text and return
        // data.
        auto data = parseArmatureData(std::string_view(good).substr(0, cut), "hero.json");
        // Only whitespace may be cut from the end of a valid file.
        if (good.find_first_not_of(" \n\r\t", cut) == std::string::npos)
            continue;
        EXPECT_FALSE(data) << cut;
        EXPECT_EQ(log.lines().size(), 1u) << cut;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        for (char garble : {'"', '9'}) {
            std::string bytes = good;
            bytes[at] = garble;
            log.clear();
            auto data = parseArmatureData(bytes, "hero.json");
            // Both outcomes are allowed, because a changed byte may still leave a valid file, for
            // example inside a name or where the byte already was the garble character. What may
            // not happen is data together with a log line, or a failure with none or several.
            if (data) {
                EXPECT_TRUE(log.lines().empty());
                EXPECT_FALSE(data->movements.empty());
            } else {
                EXPECT_EQ(log.lines().size(), 1u) << at;
            }
        }
    }
}
