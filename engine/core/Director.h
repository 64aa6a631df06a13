#pragma once
// The Director runs the frame loop: it drains work handed over from other threads, runs
// actions and scheduled callbacks, carries out scene changes (with a fade), and draws.
//
// Time is counted in whole microseconds. Frames are whole frame intervals: with the interval
// 1/30 s, frame n ends at round(n * 10^6 / 30) us after the interval was set, so 30 frames
// make exactly one second. The manual clock (tests, --fast) runs frames on `advance`; the wall
// clock (`runWallClock`) runs them as real time passes.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/Action.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, FixedHeight, ShowAll, ExactFit };

class Director {
public:
    static Director* getInstance();
    // The instance if one exists, without creating one.
    static Director* peek();
    // Tears the Director down (scenes, callbacks, actions, listeners, time) so that the next
    // getInstance() starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actions_; }
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }

    // ---- scenes
    void runWithScene(ScenePtr scene);
    // Replaces the running scene. With a fade, the new scene receives enter at once and
    // enterTransitionFinish when the fade ends; the old scene receives exit and cleanup when
    // the fade ends. Touches are off during the fade.
    void replaceScene(ScenePtr scene, float fadeSeconds = 0);
    Scene* getRunningScene() const { return running_.get(); }
    ScenePtr getRunningScenePtr() const { return running_; }
    // The scene being faded in, if a fade is under way.
    Scene* getIncomingScene() const { return transition_.active ? transition_.in.get() : nullptr; }
    bool isInTransition() const { return transition_.active; }
    // 0..1 darkness of the fade overlay (1 at the fade's midpoint).
    float getFadeDarkness() const;

    // ---- time
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    int64_t getTimeMicros() const { return nowUs_; }
    double getTime() const { return double(nowUs_) / 1e6; }
    uint64_t getTotalFrames() const { return frames_; }
    // Seconds of the last frame.
    float getDeltaTime() const { return deltaTime_; }
    // End time of the frame after the current one.
    int64_t nextFrameTime() const;
    // Runs one frame.
    void mainLoop();
    // Manual clock: runs the whole frames that end within the next `seconds` of engine time.
    // Returns the number of frames run.
    uint64_t advance(double seconds);
    uint64_t advanceFrames(uint64_t n);
    // Wall clock: runs frames as real time passes until `stop` is set or, when
    // maxSeconds >= 0, that much engine time has passed. `fast` runs them back to back.
    void runWallClock(const std::atomic<bool>& stop, double maxSeconds, bool fast = false);

    // The calendar clock in seconds: a settable epoch plus engine time.
    int64_t getDeviceTime() const { return epochSeconds_ + nowUs_ / 1000000; }
    double getDeviceTimeExact() const { return double(epochSeconds_) + getTime(); }
    void setDeviceEpoch(int64_t secondsAtEngineZero) { epochSeconds_ = secondsAtEngineZero; }
    // Sets the epoch so that the device clock reads `seconds` now.
    void setDeviceTime(int64_t seconds) { epochSeconds_ = seconds - nowUs_ / 1000000; }

    // ---- screen
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    float getContentScale() const { return scaleX_; }

    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() { return renderer_.get(); }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

private:
    Director();
    ~Director();
    void applyResolution();
    void beginTransition(ScenePtr in, float seconds);
    void finishTransition();
    void swapScene(ScenePtr in);
    void draw();

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher dispatcher_;
    std::unique_ptr<Renderer> renderer_;

    ScenePtr running_;
    ScenePtr pendingScene_;
    float pendingFade_ = 0;
    int64_t pendingAt_ = 0;
    bool hasPending_ = false;
    struct Transition {
        bool active = false;
        ScenePtr out, in;
        int64_t startUs = 0, durationUs = 0;
    } transition_;

    double interval_ = 1.0 / 30;
    int64_t baseUs_ = 0;     // time when the interval was set
    uint64_t baseFrame_ = 0; // frame count when the interval was set
    uint64_t frames_ = 0;
    int64_t nowUs_ = 0;
    double manualTarget_ = 0; // seconds
    float deltaTime_ = 0;
    int64_t epochSeconds_ = 0;

    Size frameSize_{1280, 720}, designSize_{1280, 720}, winSize_{1280, 720}, visibleSize_{1280, 720};
    Vec2 visibleOrigin_;
    float scaleX_ = 1, scaleY_ = 1;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    bool displayStats_ = false;
};

} // namespace engine
