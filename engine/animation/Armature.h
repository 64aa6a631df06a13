#pragma once
// An armature: a node that plays the movements of one armature of a loaded animation file.
//
// Playback runs on engine time. A movement of N frames at F frames a second lasts N / F
// seconds, scaled by the speed scale; playback stands at frame k when k / F seconds (scaled)
// have passed since play. Everything is reported from the armature's per-frame update, on the
// first frame at or after its time: start (on the first update after play), every frame event
// whose frame playback passes (frame 0 included, each pass of a loop again), loop-complete at
// the end of each pass of a looped movement, and complete at the end of a movement played
// once, which then holds its last frame.
//
// A callback may remove or release the armature, play another movement or change the
// callbacks: delivery stops at once and nothing more of that frame is reported.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/ArmatureData.h"
#include "engine/core/Node.h"

namespace engine {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };
const char* movementEventName(MovementEventType type); // "start", "complete", "loopComplete"

class ArmatureAnimation {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventCallback = std::function<void(Armature*, const std::string& eventName, int frame)>;

    explicit ArmatureAnimation(Armature& owner) : owner_(owner) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // `durationTo`: frames to blend in from the current pose, -1 the movement's own. `loop`: -1
    // the movement's own setting, 0 once, above 0 looped. A movement the armature lacks logs
    // once and reports complete on the next update, whatever the loop mode, so that nothing
    // waits for it forever.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void pause();
    void resume();
    // Ends playback where it is, reporting nothing.
    void stop();

    // Multiplies the authored speed; kept across plays. Negative counts as 0.
    void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback fn);
    void setFrameEventCallFunc(FrameEventCallback fn);

    const std::string& getCurrentMovementID() const { return movementId_; }
    const MovementData* getCurrentMovement() const { return movement_; }
    // The frame shown: 0 .. frames - 1.
    int getCurrentFrameIndex() const;
    // Frames into the current pass, fractional.
    double getCurrentFramePosition() const { return position_; }
    int getBlendFrames() const { return blendFrames_; }
    bool isLooping() const { return loop_; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // A movement played once reached its end (or was missing).
    bool isComplete() const { return complete_; }
    int getMovementCount() const;

    // Advances playback by `elapsedUs` of engine time and reports what it passes. The armature's
    // update calls it; exposed for drivers that step armatures themselves.
    void advance(int64_t elapsedUs);

private:
    friend class Armature;
    void start(const MovementData* movement, std::string id, int durationTo, int loop);
    // Calls a callback; false when the armature must stop delivering afterwards.
    bool deliverMovement(MovementEventType type);
    bool deliverFrame(const FrameEventData& event);

    Armature& owner_;
    const MovementData* movement_ = nullptr;
    std::string movementId_;
    bool loop_ = false;
    int blendFrames_ = 0;
    double position_ = 0;  // frames into the current pass
    size_t nextEvent_ = 0; // first event of the pass not yet reported
    bool playing_ = false, paused_ = false, started_ = false, complete_ = false, missing_ = false;
    float speedScale_ = 1;
    uint64_t serial_ = 0; // bumped by every play/stop, so a callback's play ends the old delivery
    std::shared_ptr<MovementEventCallback> onMovement_;
    std::shared_ptr<FrameEventCallback> onFrame_;
};

class Armature : public Node {
public:
    Armature();
    ~Armature() override;
    // An armature of a loaded file. An unknown name logs once and gives an armature without
    // movements: every play of it completes on the next update.
    static std::shared_ptr<Armature> create(const std::string& name);
    static std::shared_ptr<Armature> createWithData(std::shared_ptr<const ArmatureData> data);
    std::string_view typeName() const override { return "Armature"; }

    ArmatureAnimation* getAnimation() { return &animation_; }
    const ArmatureAnimation* getAnimation() const { return &animation_; }
    const std::string& getArmatureName() const { return name_; }
    // Null for an armature whose name was unknown.
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }
    // What a renderer draws: the box (in node space, see the content size) and its colour.
    Rect getBox() const;
    Color4B getBoxColor() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    NodePtr createCloneInstance() const override { return Node::make<Armature>(); }
    // The clone has the same data and plays what the original plays, from the same frame, without
    // its callbacks.
    void copyPropertiesFrom(const Node& source) override;

private:
    friend class ArmatureAnimation;
    void setData(std::string name, std::shared_ptr<const ArmatureData> data);
    void tick();
    void ensureScheduled();
    // Bumped when the armature leaves the tree or is cleaned up: delivery under way stops.
    uint64_t lifeSerial() const { return lifeSerial_; }
    void markPlayStart();

    std::string name_;
    std::shared_ptr<const ArmatureData> data_;
    ArmatureAnimation animation_{*this};
    SchedulerHandle update_ = 0;
    int64_t lastTickUs_ = 0;
    uint64_t lifeSerial_ = 0;
};
using ArmaturePtr = std::shared_ptr<Armature>;

} // namespace engine
