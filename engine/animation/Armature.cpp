/*
 * Plays the movements of an armature against the engine clock and reports progress through
 * callbacks. A play call resets the state in start; from then on the scheduled update runs tick,
 * which turns clock time into elapsed microseconds, and advance, which turns those into frames,
 * moves position_ and delivers the reports. A callback may replay, stop or detach the armature in
 * the middle of a delivery, so two counters, serial_ for play and stop and lifeSerial_ for exit
 * and cleanup, are compared around the call. The current movement points into the shared
 * ArmatureData and stays valid as long as data_ holds it.
 */
#include "engine/animation/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

namespace {
constexpr const char* kTag = "animation";
// Frame times are whole microseconds, rounded, so playback may stand a microsecond short of a
// whole frame; that much counts as reaching it.
constexpr double kToleranceUs = 2;
constexpr double kFrameEpsilon = 1e-9;
// A looped movement covers at most this many passes in one update; a huge speed scale skips
// the rest instead of stalling the frame with reports.
constexpr int kMaxPassesPerUpdate = 64;

// The key is remembered by the data manager, so a line stays silenced for as long as that manager
// lives.
void warnOnce(const std::string& what, const std::string& line) {
    if (ArmatureDataManager::getInstance()->firstTime(what))
        logWarn(kTag, line);
}
} // namespace

const char* movementEventName(MovementEventType type) {
    switch (type) {
    case MovementEventType::START:
        return "start";
    case MovementEventType::COMPLETE:
        return "complete";
    case MovementEventType::LOOP_COMPLETE:
        return "loopComplete";
    }
    return "";
}

// ---------------------------------------------------------------- animation

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const ArmatureData* data = owner_.data_.get();
    const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
    if (!movement)
        warnOnce("movement:" + owner_.name_ + "/" + movementName,
                 "armature \"" + owner_.name_ + "\" has no movement \"" + movementName + "\"; it completes at once");
    // A null movement is passed on deliberately: start marks it missing and the next advance
    // completes it.
    start(movement, movementName, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* data = owner_.data_.get();
    // Goes through the name, which leads back to the same entry because readMovements refuses
    // duplicate names.
    if (data && index >= 0 && size_t(index) < data->movements.size())
        return play(data->movements[size_t(index)].name, durationTo, loop);
    std::string id = std::to_string(index);
    warnOnce("index:" + owner_.name_ + "/" + id,
             "armature \"" + owner_.name_ + "\" has no movement at index " + id + "; it completes at once");
    start(nullptr, id, durationTo, loop);
}

void ArmatureAnimation::start(const MovementData* movement, std::string id, int durationTo, int loop) {
    ++serial_;
    movement_ = movement;
    movementId_ = std::move(id);
    // With a movement that loops by itself, -1 loops, 0 plays once and 2 loops. A missing movement
    // never loops, so it can complete.
    loop_ = movement && (loop < 0 ? movement->loop : loop > 0);
    blendFrames_ = movement ? (durationTo < 0 ? movement->blendFrames : durationTo) : 0;
    position_ = 0;
    nextEvent_ = 0;
    playing_ = true;
    paused_ = started_ = complete_ = false;
    missing_ = movement == nullptr;
    owner_.markPlayStart();
}

void ArmatureAnimation::pause() {
    paused_ = true;
}
void ArmatureAnimation::resume() {
    paused_ = false;
}

// Bumping serial_ makes a stop from inside a callback end the delivery under way. The movement and
// position stay, so the current frame can still be asked for.
void ArmatureAnimation::stop() {
    ++serial_;
    playing_ = paused_ = false;
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback fn) {
    onMovement_ = fn ? std::make_shared<MovementEventCallback>(std::move(fn)) : nullptr;
}

void ArmatureAnimation::setFrameEventCallFunc(FrameEventCallback fn) {
    onFrame_ = fn ? std::make_shared<FrameEventCallback>(std::move(fn)) : nullptr;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!movement_)
        return 0;
    // At 30 fps and speed 1, 33333 us gives position 0.99999; the 2 us tolerance adds 0.00006, so
    // the floor is 1 and not 0.
    int frame = int(std::floor(position_ + kFrameEpsilon + kToleranceUs * movement_->fps * speedScale_ / 1e6));
    // A completed movement stands at position `frames`, one past the last frame, so the clamp
    // shows frames - 1.
    return std::clamp(frame, 0, movement_->frames - 1);
}

int ArmatureAnimation::getMovementCount() const {
    return owner_.data_ ? int(owner_.data_->movements.size()) : 0;
}

// Returns false when the callback played, stopped, exited or cleaned up the armature; the caller
// must then return without touching playback state, which may belong to a new movement.
bool ArmatureAnimation::deliverMovement(MovementEventType type) {
    uint64_t serial = serial_, life = owner_.lifeSerial();
    // Copies: the callback may replace itself or play another movement while it runs.
    auto fn = onMovement_;
    std::string id = movementId_;
    if (fn)
        (*fn)(&owner_, type, id);
    return serial_ == serial && owner_.lifeSerial() == life;
}

bool ArmatureAnimation::deliverFrame(const FrameEventData& event) {
    uint64_t serial = serial_, life = owner_.lifeSerial();
    auto fn = onFrame_;
    if (fn)
        (*fn)(&owner_, event.name, event.frame);
    return serial_ == serial && owner_.lifeSerial() == life;
}

void ArmatureAnimation::advance(int64_t elapsedUs) {
    if (!playing_ || paused_)
        return;
    // Held for the whole delivery: a callback may drop the last owner of the armature or of its data.
    NodePtr keepNode = owner_.weak_from_this().lock();
    auto keepData = owner_.data_;

    if (missing_) {
        // The state is final before the report, so a play made inside the callback is not
        // overwritten afterwards.
        playing_ = false;
        complete_ = true;
        deliverMovement(MovementEventType::COMPLETE);
        return;
    }
    if (!started_) {
        started_ = true;
        if (!deliverMovement(MovementEventType::START))
            return;
    }
    const MovementData& m = *movement_;
    const double framesPerUs = m.fps * double(speedScale_) / 1e6;
    // The same tolerance as in getCurrentFrameIndex, so an event is reported no later than its
    // frame is shown.
    const double eps = kFrameEpsilon + kToleranceUs * framesPerUs;
    position_ += double(elapsedUs) * framesPerUs;
    // With 10 frames, position 1003 becomes 630 + 3: 63 loop-completes are reported and playback
    // ends at 3, where the uncut count would also have ended.
    if (loop_ && position_ > double(m.frames) * kMaxPassesPerUpdate)
        position_ = double(m.frames) * (kMaxPassesPerUpdate - 1) + std::fmod(position_, double(m.frames));

    for (;;) {
        // One forward cursor is enough because the events are sorted by frame. It moves on before
        // the call, so an event is not reported twice in a pass.
        while (nextEvent_ < m.events.size() && m.events[nextEvent_].frame <= position_ + eps)
            if (!deliverFrame(m.events[nextEvent_++]))
                return;
        if (position_ + eps < double(m.frames))
            return;
        if (!loop_) {
            position_ = double(m.frames);
            playing_ = false;
            complete_ = true;
            deliverMovement(MovementEventType::COMPLETE);
            return;
        }
        // The end may be reached within the tolerance, as at 9.99999 of 10 frames, and the
        // difference would then be slightly negative.
        position_ = std::max(0.0, position_ - double(m.frames));
        nextEvent_ = 0;
        if (!deliverMovement(MovementEventType::LOOP_COMPLETE))
            return;
    }
}

// ---------------------------------------------------------------- armature

Armature::Armature() = default;
Armature::~Armature() = default;

std::shared_ptr<Armature> Armature::create(const std::string& name) {
    auto armature = Node::make<Armature>();
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data)
        warnOnce("armature:" + name, "no loaded animation file has an armature \"" + name + "\"");
    armature->setData(name, std::move(data));
    return armature;
}

std::shared_ptr<Armature> Armature::createWithData(std::shared_ptr<const ArmatureData> data) {
    auto armature = Node::make<Armature>();
    std::string name = data ? data->name : std::string();
    armature->setData(std::move(name), std::move(data));
    return armature;
}

void Armature::setData(std::string name, std::shared_ptr<const ArmatureData> data) {
    name_ = std::move(name);
    data_ = std::move(data);
    // Without data the content size and anchor are left as they are.
    if (!data_)
        return;
    // The content rectangle is the box, and the anchor sits on the armature's origin.
    const Rect& box = data_->box;
    setContentSize(box.size);
    // A box 100 wide with x = -50 gives anchor x 50 / 100 = 0.5. The division needs a size above
    // zero, which readBox enforces for parsed files.
    setAnchorPoint({-box.origin.x / box.size.width, -box.origin.y / box.size.height});
}

Rect Armature::getBox() const {
    return data_ ? data_->box : Rect();
}
Color4B Armature::getBoxColor() const {
    return data_ ? data_->color : Color4B{};
}

// Restarts the clock at the moment of play, so the first tick counts just the time since then and
// not the whole frame.
void Armature::markPlayStart() {
    if (Director* d = Director::peek())
        lastTickUs_ = d->getTimeMicros();
}

void Armature::ensureScheduled() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // An armature that re-enters with its update still scheduled keeps it. Cleanup zeroes the
    // handle, so entering after that schedules a new one.
    if (update_ && scheduler->isScheduled(update_))
        return;
    update_ = scheduleUpdate([this](float) { tick(); });
}

void Armature::tick() {
    Director* d = Director::getInstance();
    int64_t now = d->getTimeMicros();
    // One frame's worth at most: time spent paused or off the running scene does not count.
    int64_t frameUs = std::llround(double(d->getDeltaTime()) * 1e6);
    // In a 16667 us frame, a play made 5000 us ago advances by 5000, while a two second absence
    // advances by 16667.
    int64_t elapsed = std::clamp<int64_t>(now - lastTickUs_, 0, frameUs);
    lastTickUs_ = now;
    // Must stay last: advance drops its own hold on the node when it returns, and a callback may
    // have released the other owners.
    animation_.advance(elapsed);
}

void Armature::onEnter() {
    ensureScheduled();
    Node::onEnter();
}

void Armature::onExit() {
    ++lifeSerial_;
    Node::onExit();
}

void Armature::cleanup() {
    ++lifeSerial_;
    Node::cleanup();
    update_ = 0;
}

void Armature::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    // The cast relies on the source being an Armature, as createCloneInstance makes for its
    // clones.
    const auto& s = static_cast<const Armature&>(source);
    name_ = s.name_;
    data_ = s.data_;
    const ArmatureAnimation& from = s.animation_;
    ArmatureAnimation& to = animation_;
    to.movement_ = from.movement_; // points into the shared data
    to.movementId_ = from.movementId_;
    to.loop_ = from.loop_;
    to.blendFrames_ = from.blendFrames_;
    to.position_ = from.position_;
    to.nextEvent_ = from.nextEvent_;
    to.playing_ = from.playing_;
    to.paused_ = from.paused_;
    to.started_ = from.started_;
    to.complete_ = from.complete_;
    to.missing_ = from.missing_;
    to.speedScale_ = from.speedScale_;
    // The clone counts time from now, not from the original's last tick.
    markPlayStart();
}

} // namespace engine
