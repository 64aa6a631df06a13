/*
 * Owns the single Director and advances engine time one frame at a time. `advance`,
 * `advanceFrames` and `runWallClock` differ only in when they call `mainLoop`, which sets the new
 * time, drains handed-over work, updates actions and then the scheduler, applies a requested scene
 * change and draws. `replaceScene` merely records its request when a scene is running;
 * `beginTransition` later either swaps at once or starts a fade that `finishTransition` completes.
 * During a fade `running_` is still the old scene. Screen setters all end in `applyResolution`,
 * which derives scales and sizes.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {
Director* g_director = nullptr;
// Engine time for log stamps, readable from any thread (servers and decoders log too).
std::atomic<int64_t> g_logTimeUs{0};
} // namespace

Director* Director::getInstance() {
    if (!g_director) {
        g_director = new Director();
        g_logTimeUs = 0;
        // Relaxed order is enough: the value is only a stamp, and no other data is published
        // through it.
        setLogClock([] { return g_logTimeUs.load(std::memory_order_relaxed); });
    }
    return g_director;
}

Director* Director::peek() {
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director)
        return;
    Director* d = g_director;
    // Scenes leave while the Director still exists, so their nodes can unhook themselves.
    if (d->transition_.active) {
        // Only the incoming scene needs handling here; the outgoing one is still `running_` and
        // leaves just below.
        if (d->transition_.in) {
            d->transition_.in->onExit();
            d->transition_.in->cleanup();
        }
        d->transition_ = {};
    }
    if (d->running_) {
        if (d->running_->isRunning())
            d->running_->onExit();
        d->running_->cleanup();
    }
    d->running_.reset();
    d->pendingScene_.reset();
    d->actions_.removeAll();
    d->scheduler_.unscheduleAll();
    d->dispatcher_.removeAllEventListeners();
    // Queued work is dropped so that it cannot run under the next instance.
    MainThreadQueue::clear();
    g_director = nullptr;
    // The log clock is unhooked, and `g_director` cleared, before the object is deleted; until
    // then peek() still finds the instance.
    setLogClock(nullptr);
    delete d;
}

Director::Director() : renderer_(std::make_unique<HeadlessRenderer>()) {
    // Engine time starts at zero, so the calendar time read here is the epoch that device time is
    // counted from.
    epochSeconds_ =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    applyResolution();
}

Director::~Director() = default;

// ---------------------------------------------------------------- scenes

void Director::runWithScene(ScenePtr scene) {
    if (!scene)
        return;
    // With a scene already running this becomes a replacement without a fade, carried out by the
    // next `mainLoop` pass over `hasPending_`.
    if (running_)
        return replaceScene(std::move(scene));
    running_ = std::move(scene);
    logInfo("Director", "scene ", running_->getName().empty() ? "(unnamed)" : running_->getName(), " entered");
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(ScenePtr scene, float fadeSeconds) {
    if (!scene)
        return;
    if (!running_)
        return runWithScene(std::move(scene));
    // The change happens in the frame loop; the fade's clock starts now.
    pendingScene_ = std::move(scene);
    // A second request before the frame loop gets to it overwrites the first: the last scene asked
    // for wins.
    pendingFade_ = fadeSeconds;
    pendingAt_ = nowUs_;
    hasPending_ = true;
}

// The old scene exits and cleans up fully before the new one enters, unlike a fade, where both are
// entered for a while.
void Director::swapScene(ScenePtr in) {
    ScenePtr out = running_;
    if (out) {
        out->onExitTransitionDidStart();
        out->onExit();
        out->cleanup();
    }
    running_ = std::move(in);
    logInfo("Director", "scene ", running_->getName().empty() ? "(unnamed)" : running_->getName(), " entered");
    if (!running_->isRunning())
        running_->onEnter();
    running_->onEnterTransitionDidFinish();
}

void Director::beginTransition(ScenePtr in, float seconds) {
    if (transition_.active)
        finishTransition(); // a change during a fade cuts that fade short
    // Tested after finishTransition(), so asking for the scene that was fading in merely completes
    // that fade early.
    if (in == running_)
        return;
    if (seconds <= 0)
        return swapScene(std::move(in));
    transition_.active = true;
    transition_.out = running_;
    transition_.in = in;
    transition_.startUs = pendingAt_;
    transition_.durationUs = std::llround(double(seconds) * 1e6);
    dispatcher_.setTouchEnabled(false);
    logInfo("Director", "scene ", in->getName().empty() ? "(unnamed)" : in->getName(), " fading in over ", seconds,
            " s");
    running_->onExitTransitionDidStart();
    in->onEnter();
}

void Director::finishTransition() {
    // The state is moved out and reset first, so that callbacks from the scenes below already see
    // no transition under way.
    Transition t = std::move(transition_);
    transition_ = {};
    dispatcher_.setTouchEnabled(true);
    if (t.out) {
        t.out->onExit();
        t.out->cleanup();
    }
    running_ = t.in;
    running_->onEnterTransitionDidFinish();
}

float Director::getFadeDarkness() const {
    if (!transition_.active || transition_.durationUs <= 0)
        return 0;
    // Darkness rises to the midpoint and falls again: a quarter of the way through gives 0.5,
    // halfway 1, three quarters 0.5. The peak falls where draw() switches scenes.
    double p = double(nowUs_ - transition_.startUs) / double(transition_.durationUs);
    p = std::clamp(p, 0.0, 1.0);
    return float(p < 0.5 ? p * 2 : (1 - p) * 2);
}

// ---------------------------------------------------------------- time

void Director::setAnimationInterval(double seconds) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(seconds > 0))
        return;
    interval_ = seconds;
    // Counting restarts from the present time and frame, so frames already run keep their times.
    baseUs_ = nowUs_;
    baseFrame_ = frames_;
}

int64_t Director::nextFrameTime() const {
    // Each end time is computed from the base rather than added to the last one, so rounding does
    // not build up. At 1/30 s the frames end at 33333, 66667 and 100000 us.
    return baseUs_ + std::llround(double(frames_ + 1 - baseFrame_) * interval_ * 1e6);
}

void Director::mainLoop() {
    int64_t next = nextFrameTime();
    deltaTime_ = float(double(next - nowUs_) / 1e6);
    nowUs_ = next;
    ++frames_;
    g_logTimeUs.store(nowUs_, std::memory_order_relaxed);

    MainThreadQueue::drain();
    actions_.update(nowUs_);
    scheduler_.update(nowUs_);

    if (hasPending_) {
        // Cleared before the change starts, so a replaceScene() made from a scene callback during
        // it is kept for the next frame.
        hasPending_ = false;
        ScenePtr in = std::move(pendingScene_);
        beginTransition(std::move(in), pendingFade_);
    }
    // A short fade can start and finish in the same frame: one of 0.02 s requested between frames
    // is already over when a frame 33333 us later gets here.
    if (transition_.active && nowUs_ >= transition_.startUs + transition_.durationUs)
        finishTransition();
    draw();
}

void Director::draw() {
    if (!renderer_)
        return;
    renderer_->beginFrame();
    // During a fade the old scene shows for the first half and the new one for the second.
    Scene* shown = running_.get();
    if (transition_.active && nowUs_ - transition_.startUs >= transition_.durationUs / 2)
        shown = transition_.in.get();
    if (shown)
        shown->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
}

uint64_t Director::advance(double seconds) {
    if (seconds < 0)
        seconds = 0;
    // The target is kept in seconds, so that steps like 1/30 add up without losing a
    // microsecond to rounding at every call.
    double now = double(nowUs_) / 1e6;
    // Frames run by other means may have carried time past the target; without this the call would
    // run too few frames.
    if (manualTarget_ < now)
        manualTarget_ = now;
    manualTarget_ += seconds;
    const int64_t targetUs = std::llround(manualTarget_ * 1e6);
    uint64_t n = 0;
    // Time short of a whole frame carries over. At 1/30 s, two calls of advance(0.05) from zero
    // run one frame (target 50000 us), then two (target 100000 us).
    while (nextFrameTime() <= targetUs) {
        mainLoop();
        ++n;
    }
    return n;
}

uint64_t Director::advanceFrames(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i)
        mainLoop();
    // Drops any fraction left over from `advance`, so the next call counts from this frame's end.
    manualTarget_ = double(nowUs_) / 1e6;
    return n;
}

void Director::runWallClock(const std::atomic<bool>& stop, double maxSeconds, bool fast) {
    using clock = std::chrono::steady_clock;
    const int64_t endUs = maxSeconds >= 0 ? nowUs_ + std::llround(maxSeconds * 1e6) : INT64_MAX;
    auto wallStart = clock::now();
    int64_t engineStart = nowUs_;
    // `stop` is looked at between frames only; if set during the sleep, it takes effect after the
    // frame that was being waited for.
    while (!stop.load() && nextFrameTime() <= endUs) {
        if (!fast) {
            // Due times are measured from one anchor pair, wall time and engine time, so sleeping
            // late in one frame does not delay the later ones.
            auto due = wallStart + std::chrono::microseconds(nextFrameTime() - engineStart);
            auto now = clock::now();
            if (due > now) {
                std::this_thread::sleep_until(due);
            } else if (now - due > std::chrono::milliseconds(250)) {
                // Far behind (a debugger stop, a slow machine): carry on from now rather than
                // running a burst of frames to catch up.
                wallStart = now;
                engineStart = nowUs_;
            }
        }
        mainLoop();
    }
}

// ---------------------------------------------------------------- screen

void Director::setFrameSize(float width, float height) {
    // Sizes must be positive because applyResolution() divides by them.
    if (width <= 0 || height <= 0)
        return;
    frameSize_ = {width, height};
    applyResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0)
        return;
    designSize_ = {width, height};
    policy_ = policy;
    applyResolution();
}

// Example for a 1280x720 design: FixedWidth on a 640x480 frame gives scale 0.5 and a window height
// of 480 / 0.5 = 960. FixedHeight on a 960x360 frame gives scale 0.5 and a width of 1920.
void Director::applyResolution() {
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    switch (policy_) {
    case ResolutionPolicy::FixedWidth:
        // The width always fills the screen; the height follows the screen's aspect.
        scaleY_ = scaleX_;
        winSize_.height = std::ceil(frameSize_.height / scaleX_);
        break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        winSize_.width = std::ceil(frameSize_.width / scaleY_);
        break;
    case ResolutionPolicy::ShowAll:
        // The smaller scale makes the whole design fit: on 640x480 with a 1280x720 design it is
        // 0.5, and the window keeps the design size.
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::ExactFit:
        break;
    }
    visibleSize_ = winSize_;
    visibleOrigin_ = {};
    if (policy_ == ResolutionPolicy::ShowAll)
        visibleSize_ = designSize_;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // A null renderer is allowed; draw() then returns at once while time and callbacks go on.
    renderer_ = std::move(renderer);
}

} // namespace engine
