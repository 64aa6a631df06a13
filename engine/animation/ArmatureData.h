#pragma once
// What an animation file holds (see FORMAT.md): one armature with its movements, and the box
// and colour it is drawn as. Read from bytes; immutable once read and shared by every armature
// made from it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct FrameEventData {
    int frame = 0; // 0 .. frames - 1
    std::string name;
};

struct MovementData {
    std::string name;
    int frames = 1; // the movement lasts frames / fps seconds
    double fps = 30;
    bool loop = false;                  // the movement's own loop setting (loop mode -1)
    int blendFrames = 0;                // how long the pose blends in from the previous movement
    std::vector<FrameEventData> events; // by frame; equal frames in file order
};

struct ArmatureData {
    std::string name;
    Rect box; // in the armature's own space, its origin at the node's position
    Color4B color;
    std::vector<MovementData> movements; // in file order: the index of playWithIndex

    const MovementData* findMovement(std::string_view movement) const;
    int movementIndex(std::string_view movement) const; // -1 when absent
};

struct ArmatureReadResult {
    std::shared_ptr<const ArmatureData> data; // null on failure
    std::string error;                        // "place: problem" on failure
};

// Reads an animation file's bytes. Pure: safe on any thread; logs nothing.
ArmatureReadResult readArmatureData(std::string_view bytes);
// The same, logging one line that names the file and the place on failure.
std::shared_ptr<const ArmatureData> parseArmatureData(std::string_view bytes, std::string_view fileName);

} // namespace engine
