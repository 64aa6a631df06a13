#pragma once
// The timeline of a layout file: a number of editor frames, named animations (frame ranges) and
// frame events ({frame, text}).
//
// Frames are the editor's: 60 to a second at speed 1 (the file's speed and setTimeSpeed scale
// that). A timeline runs on a node (runOn): the node's per-frame update drives it, so it pauses
// with the node and ends with the node's cleanup. Time is counted in the engine's whole
// microseconds, so on the manual clock a frame event at editor frame 30 fires on the engine frame
// that ends at exactly 0.5 s.
//
// Playing goes from a start frame to an end frame (the duration by default). Each time playback
// passes a frame that carries an event, the frame-event callback gets it, in frame order; the
// start frame counts as passed when playback begins. On reaching the end frame the last-frame
// callback runs (and the end callback of the named animation being played); then playback stops,
// or with looping goes on from the start frame, passing its events again. Callbacks may stop or
// restart the timeline or remove its node; playback then carries on only as they left it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

struct FrameEvent {
    int frame = 0;
    std::string text;
    const std::string& getEvent() const { return text; }
    int getFrameIndex() const { return frame; }
};

struct TimelineAnimation {
    std::string name;
    int startIndex = 0, endIndex = 0;
};

struct TimelineData {
    int duration = 0;
    float speed = 1;
    std::vector<TimelineAnimation> animations;
    std::vector<FrameEvent> events; // in frame order
};

class Timeline;
using TimelinePtr = std::shared_ptr<Timeline>;

class Timeline : public std::enable_shared_from_this<Timeline> {
public:
    static constexpr double kEditorFramesPerSecond = 60;

    explicit Timeline(std::shared_ptr<const TimelineData> data);
    static TimelinePtr create(TimelineData data);
    // The same frames, animations and events, stopped, with no callbacks and no node.
    TimelinePtr clone() const;

    // Drives the timeline from `node`'s updates; moving it to another node leaves the first.
    void runOn(Node& node);
    void runOn(const NodePtr& node) {
        if (node)
            runOn(*node);
    }
    Node* getTarget() const { return target_.lock().get(); }

    // Without `loop` the one-argument form loops, as the editor's runtime does.
    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    void gotoFrameAndPlay(int startFrame, bool loop) { gotoFrameAndPlay(startFrame, data_->duration, loop); }
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays the named animation's range; false (and nothing changes) for an unknown name.
    bool play(const std::string& animationName, bool loop);
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_->duration; }
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return speed_; }

    bool IsAnimationInfoExists(const std::string& name) const { return getAnimationInfo(name) != nullptr; }
    const TimelineAnimation* getAnimationInfo(const std::string& name) const;
    const std::vector<TimelineAnimation>& getAnimations() const { return data_->animations; }
    const std::vector<FrameEvent>& getEvents() const { return data_->events; }

    using FrameEventCallback = std::function<void(const FrameEvent&)>;
    void setFrameEventCallFunc(FrameEventCallback cb) { frameEventCallback_ = std::move(cb); }
    void clearFrameEventCallFunc() { frameEventCallback_ = nullptr; }
    void setLastFrameCallFunc(std::function<void()> cb) { lastFrameCallback_ = std::move(cb); }
    void clearLastFrameCallFunc() { lastFrameCallback_ = nullptr; }
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> cb);

    // Advances playback by `micros` of engine time (the node's update calls this every frame;
    // tests and tools may call it directly).
    void advance(int64_t micros);

private:
    void startAt(int start, int end, bool loop);
    // Fires the events on frames in (firedUpTo_, upTo]; false when a callback changed playback.
    bool fireEventsThrough(int upTo);
    // Whether a callback just changed playback (restarted, paused, or ended it with the node).
    bool interrupted(uint64_t generation);
    double position() const;
    void tick();

    std::shared_ptr<const TimelineData> data_;
    std::weak_ptr<Node> target_;
    SchedulerHandle handle_ = 0;

    bool playing_ = false, loop_ = false;
    int start_ = 0, end_ = 0;
    float speed_ = 1;
    double basePosition_ = 0; // frame position when playedUs_ was last zeroed
    int64_t playedUs_ = 0;    // engine time played since then
    int firedUpTo_ = -1;      // events on frames up to this one have fired
    int64_t lastTickUs_ = 0;  // engine time of the last update or of the start of playback
    uint64_t generation_ = 0; // changes whenever playback is restarted, paused or stopped
    std::string playingAnimation_;

    FrameEventCallback frameEventCallback_;
    std::function<void()> lastFrameCallback_;
    std::unordered_map<std::string, std::function<void()>> animationEndCallbacks_;
};

} // namespace engine
