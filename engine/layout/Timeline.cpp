#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace engine {

namespace {
// Engine frames are whole microseconds and editor frames are not (a 60th of a second), so a
// position within this much of a frame counts as on it.
constexpr double kEpsilon = 1e-4;
int64_t engineNow() {
    Director* d = Director::peek();
    return d ? d->getTimeMicros() : 0;
}
} // namespace

Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {
    speed_ = data_->speed;
    end_ = data_->duration;
}

TimelinePtr Timeline::create(TimelineData data) {
    std::stable_sort(data.events.begin(), data.events.end(),
                     [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    return std::make_shared<Timeline>(std::make_shared<const TimelineData>(std::move(data)));
}

TimelinePtr Timeline::clone() const {
    return std::make_shared<Timeline>(data_);
}

void Timeline::runOn(Node& node) {
    NodePtr old = target_.lock();
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (old.get() == &node && handle_ && scheduler->isScheduled(handle_))
        return;
    if (old && handle_)
        old->unschedule(handle_);
    target_ = node.weak_from_this();
    // The node's update owns the timeline, as a running action would.
    handle_ = node.scheduleUpdate([self = shared_from_this()](float) { self->tick(); });
}

void Timeline::tick() {
    Director* d = Director::getInstance();
    int64_t now = d->getTimeMicros();
    // At most one frame's time: a node that was paused does not catch up on what it missed.
    int64_t frame = std::llround(double(d->getDeltaTime()) * 1e6);
    int64_t delta = std::clamp<int64_t>(now - lastTickUs_, 0, frame);
    lastTickUs_ = now;
    advance(delta);
}

// ---------------------------------------------------------------- playback control

void Timeline::startAt(int start, int end, bool loop) {
    int d = data_->duration;
    start_ = std::clamp(start, 0, d);
    end_ = std::clamp(end, start_, d);
    loop_ = loop;
    playing_ = true;
    basePosition_ = start_;
    playedUs_ = 0;
    firedUpTo_ = start_ - 1;
    lastTickUs_ = engineNow();
    playingAnimation_.clear();
    ++generation_;
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startAt(startFrame, endFrame, loop);
}

void Timeline::gotoFrameAndPause(int frame) {
    startAt(frame, data_->duration, false);
    firedUpTo_ = start_;
    playing_ = false;
}

bool Timeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* a = getAnimationInfo(name);
    if (!a)
        return false;
    startAt(a->startIndex, a->endIndex, loop);
    playingAnimation_ = name;
    return true;
}

void Timeline::pause() {
    playing_ = false;
    ++generation_;
}

void Timeline::resume() {
    if (playing_ || position() >= end_ - kEpsilon)
        return;
    playing_ = true;
    lastTickUs_ = engineNow();
    ++generation_;
}

void Timeline::setTimeSpeed(float speed) {
    basePosition_ = position();
    playedUs_ = 0;
    speed_ = std::max(0.0f, speed);
}

double Timeline::position() const {
    return basePosition_ + double(playedUs_) * double(speed_) * kEditorFramesPerSecond / 1e6;
}

int Timeline::getCurrentFrame() const {
    return std::min(end_, int(std::floor(position() + kEpsilon)));
}

const TimelineAnimation* Timeline::getAnimationInfo(const std::string& name) const {
    for (auto& a : data_->animations)
        if (a.name == name)
            return &a;
    return nullptr;
}

void Timeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> cb) {
    if (cb)
        animationEndCallbacks_[name] = std::move(cb);
    else
        animationEndCallbacks_.erase(name);
}

// ---------------------------------------------------------------- stepping

bool Timeline::interrupted(uint64_t generation) {
    if (generation != generation_ || !playing_)
        return true;
    // The node was cleaned up (removed, say) inside the callback: its update, and so this play, ends.
    Director* d = Director::peek();
    if (handle_ && (!d || !d->getScheduler()->isScheduled(handle_))) {
        playing_ = false;
        handle_ = 0;
        return true;
    }
    return false;
}

bool Timeline::fireEventsThrough(int upTo) {
    const auto& events = data_->events;
    uint64_t generation = generation_;
    auto it = std::upper_bound(events.begin(), events.end(), firedUpTo_,
                               [](int frame, const FrameEvent& e) { return frame < e.frame; });
    for (; it != events.end() && it->frame <= upTo; ++it) {
        firedUpTo_ = it->frame;
        if (!frameEventCallback_)
            continue;
        auto cb = frameEventCallback_; // the callback may replace itself
        cb(*it);
        if (interrupted(generation))
            return false;
    }
    firedUpTo_ = std::max(firedUpTo_, upTo);
    return true;
}

void Timeline::advance(int64_t micros) {
    if (!playing_)
        return;
    TimelinePtr self = shared_from_this(); // a callback may drop the last owner
    playedUs_ += std::max<int64_t>(0, micros);
    // A frame longer than a whole loop goes round more than once; the bound keeps a zero-length
    // or absurdly fast loop from spinning.
    for (int rounds = 0; rounds < 1000 && playing_; ++rounds) {
        uint64_t generation = generation_;
        double pos = position();
        bool atEnd = pos >= end_ - kEpsilon;
        if (!fireEventsThrough(atEnd ? end_ : int(std::floor(pos + kEpsilon))))
            return;
        if (!atEnd)
            return;
        if (lastFrameCallback_) {
            auto cb = lastFrameCallback_;
            cb();
            if (interrupted(generation))
                return;
        }
        if (!playingAnimation_.empty()) {
            auto found = animationEndCallbacks_.find(playingAnimation_);
            if (found != animationEndCallbacks_.end()) {
                auto cb = found->second;
                cb();
                if (interrupted(generation))
                    return;
            }
        }
        if (!loop_ || end_ <= start_) {
            playing_ = false;
            basePosition_ = end_;
            playedUs_ = 0;
            return;
        }
        basePosition_ = start_ + std::fmod(pos - end_, double(end_ - start_));
        playedUs_ = 0;
        firedUpTo_ = start_ - 1;
    }
}

} // namespace engine
