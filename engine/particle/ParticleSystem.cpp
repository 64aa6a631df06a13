/*
 * Reads a particle effect from JSON and simulates it as a scene node. create loads and checks the
 * file, and onEnter schedules tick, which turns director time into a bounded step. Each step
 * removes expired particles, moves the rest, then emits new ones. Time is counted in whole
 * microseconds, and emission follows the total elapsed time instead of single frames, so rounding
 * does not build up.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "particle";
constexpr int kMaxParticles = 10000;
constexpr double kMaxSeconds = 3600;
constexpr double kMaxMagnitude = 100000;

using jsonfile::Fields;
using jsonfile::Json;

bool readTiming(const Fields& f, ParticleConfig& c) {
    double duration = 0, rate = 0, life = 0, lifeVar = 0;
    int max = 0;
    if (!f.number("duration", duration, -1, kMaxSeconds, true))
        return false;
    // The range check lets through everything from -1 up, so values such as -0.5 are refused here;
    // -1 alone stands for endless emission.
    if (duration < 0 && duration != -1)
        return f.fail("duration", "must be -1 or at least 0");
    if (!f.number("emissionRate", rate, 0, kMaxParticles, true) || !f.number("life", life, 0, kMaxSeconds, true))
        return false;
    // Zero is refused because step divides the age by the life.
    if (life <= 0)
        return f.fail("life", "must be above 0");
    if (!f.number("lifeVariance", lifeVar, 0, kMaxSeconds) || !f.integer("maxParticles", max, 0, kMaxParticles) ||
        !f.boolean("additive", c.additive, true))
        return false;
    c.duration = float(duration), c.emissionRate = float(rate), c.life = float(life);
    c.lifeVariance = float(lifeVar), c.maxParticles = max;
    return true;
}

bool readMotion(const Fields& f, ParticleConfig& c) {
    // Works on a copy that already holds what readTiming stored, and assigns it back only when
    // every field was accepted.
    ParticleConfig m = c;
    if (!f.number("speed", m.speed, -kMaxMagnitude, kMaxMagnitude) ||
        !f.number("speedVariance", m.speedVariance, 0, kMaxMagnitude) ||
        !f.number("angle", m.angle, -kMaxMagnitude, kMaxMagnitude) ||
        !f.number("angleVariance", m.angleVariance, 0, kMaxMagnitude) ||
        !f.number("startSize", m.startSize, 0, kMaxMagnitude) || !f.number("endSize", m.endSize, 0, kMaxMagnitude) ||
        !f.vec2("gravity", m.gravity) || !f.color4("startColor", m.startColor) || !f.color4("endColor", m.endColor))
        return false;
    if (!f.choice("positionType", m.positionType,
                  {{"free", ParticlePositionType::Free}, {"grouped", ParticlePositionType::Grouped}}))
        return false;
    c = m;
    return true;
}

// Blends in float so that a falling channel does not wrap around: 255 to 0 at t = 0.5 gives 127.5,
// rounded to 128. t must lie in 0..1 for the result to fit a byte.
uint8_t mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(float(a) + (float(b) - float(a)) * t));
}
} // namespace

std::optional<ParticleConfig> readParticleConfig(std::string_view bytes, std::string& error) {
    auto root = jsonfile::parse(bytes, error);
    if (!root)
        return std::nullopt;
    jsonfile::Problem problem;
    jsonfile::Place top;
    if (!root->is_object()) {
        problem.fail(top, "expected an object");
        error = problem.text();
        return std::nullopt;
    }
    Fields f(*root, top, problem);
    ParticleConfig config;
    int64_t version = 1;
    // The checks run left to right and stop at the first failure, whose text becomes the error.
    // Version 1 is the only one accepted.
    if (f.integer("version", version, 1, 1) && readTiming(f, config) && readMotion(f, config))
        return config;
    error = problem.text();
    return std::nullopt;
}

std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view fileName) {
    std::string error;
    auto config = readParticleConfig(bytes, error);
    if (!config)
        logError(kTag, fileName, ": ", error);
    return config;
}

// ---------------------------------------------------------------- system

ParticleSystem::ParticleSystem() = default;

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    std::string path = findResourceFile(file, ".json", {".plist"});
    auto bytes = path.empty() ? std::nullopt : FileUtils::getInstance()->getDataFromFile(path);
    if (!bytes) {
        logError(kTag, file, ": ", path.empty() ? "not found along the search paths" : "cannot be read");
        return nullptr;
    }
    auto config = parseParticleConfig(*bytes, file);
    if (!config)
        return nullptr;
    auto system = createWithConfig(*config);
    // Keeps the name the caller asked for, not the path it was resolved to.
    system->file_ = file;
    return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto system = Node::make<ParticleSystem>();
    system->config_ = config;
    return system;
}

int ParticleSystem::getMaxParticles() const {
    if (config_.maxParticles > 0)
        return config_.maxParticles;
    // The tolerance keeps 20 × 0.3f from counting as a hair above 6.
    double needed = std::ceil(double(config_.emissionRate) * double(config_.life + config_.lifeVariance) - 1e-6) + 1;
    return int(std::clamp(needed, 1.0, double(kMaxParticles)));
}

// Ends emission only; step goes on moving and ageing the particles still alive.
void ParticleSystem::stopSystem() {
    active_ = false;
}

// The elapsed time and the emitted count must restart together, since step compares the two; an
// old count would hold back new particles. The random state is kept, so a second run continues the
// sequence.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsedUs_ = clockUs_ = 0;
    emitted_ = 0;
    particles_.clear();
}

// Gives a value from -1 up to but not including 1. 24 bits of the state are used, which a float
// holds exactly; a shifted value of 2^23 gives 0.
float ParticleSystem::random11() {
    rng_ = rng_ * 1664525u + 1013904223u;
    return float(rng_ >> 8) / float(1u << 24) * 2 - 1;
}

Vec2 ParticleSystem::worldPositionOf(const Particle& p, const AffineTransform& nodeToWorld) const {
    return config_.positionType == ParticlePositionType::Grouped ? nodeToWorld.apply(p.position) : p.position;
}

void ParticleSystem::emit(uint64_t count) {
    // The inner min keeps the unsigned subtraction from wrapping when the system is already full.
    size_t room = size_t(getMaxParticles()) - std::min(particles_.size(), size_t(getMaxParticles()));
    size_t spawn = size_t(std::min<uint64_t>(count, room));
    emitted_ += count; // a full system skips particles rather than owing them
    const bool free = config_.positionType == ParticlePositionType::Free;
    AffineTransform toWorld = free ? getNodeToWorldTransform() : AffineTransform::identity();
    for (size_t i = 0; i < spawn; ++i) {
        Particle p;
        // A variance larger than the life could give zero or less, so the life is held to at least
        // a millisecond. The random draws come in a fixed order, life, angle, speed; changing it
        // changes every effect grown from the same state.
        p.life = std::max(0.001f, config_.life + config_.lifeVariance * random11());
        p.lifeUs = std::llround(double(p.life) * 1e6);
        p.bornUs = clockUs_;
        float radians = (config_.angle + config_.angleVariance * random11()) * float(std::numbers::pi) / 180.0f;
        float speed = config_.speed + config_.speedVariance * random11();
        Vec2 v{std::cos(radians) * speed, std::sin(radians) * speed};
        // A free particle flies in the world: the emitter's turn and scale apply at birth only.
        p.velocity = free ? Vec2{toWorld.a * v.x + toWorld.c * v.y, toWorld.b * v.x + toWorld.d * v.y} : v;
        p.position = free ? toWorld.apply({0, 0}) : Vec2{};
        p.size = config_.startSize;
        p.color = config_.startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::step(int64_t elapsedUs) {
    const float dt = float(double(elapsedUs) / 1e6);
    clockUs_ += elapsedUs;
    // Expired particles go first, which frees room for the emission below. New ones are added
    // after the movement, so they are first seen at their birth position with the start size and
    // colour.
    std::erase_if(particles_, [this](const Particle& p) { return clockUs_ - p.bornUs >= p.lifeUs; });
    for (Particle& p : particles_) {
        p.age = float(double(clockUs_ - p.bornUs) / 1e6);
        // Velocity changes before position, so gravity already acts on this step's movement. It
        // pulls along world axes for free particles and along the node's axes for grouped ones.
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        p.size = config_.startSize + (config_.endSize - config_.startSize) * t;
        const Color4B &a = config_.startColor, &b = config_.endColor;
        p.color = {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
    }
    if (active_) {
        elapsedUs_ += elapsedUs;
        const bool endless = config_.duration < 0;
        const int64_t durationUs = endless ? 0 : std::llround(double(config_.duration) * 1e6);
        // A step that runs past the end counts only up to the duration: with 1 s at rate 50, a
        // step ending at 1.2 s still brings the total to 50.
        const int64_t emitUs = endless ? elapsedUs_ : std::min(elapsedUs_, durationUs);
        // The total due so far, so fractions carry over between frames. At rate 50 with 16 ms
        // frames it is 0, 1, 2 after 16, 32 and 48 ms (0.8, 1.6, 2.4). The small addition keeps a
        // product just under a whole number from losing a particle.
        auto target = uint64_t(std::floor(double(emitUs) * double(config_.emissionRate) / 1e6 + 1e-9));
        if (target > emitted_)
            emit(target - emitted_);
        if (!endless && elapsedUs_ >= durationUs)
            active_ = false;
    }
    if (isFinished() && autoRemove_) {
        // This owner is released at the end of the block and may be the last, so nothing after the
        // block may touch the object.
        NodePtr keep = weak_from_this().lock(); // the parent may hold the last owner
        removeFromParent();
    }
}

void ParticleSystem::tick() {
    Director* d = Director::getInstance();
    int64_t now = d->getTimeMicros();
    int64_t frameUs = std::llround(double(d->getDeltaTime()) * 1e6);
    // Counts the time since the last tick, but at most one frame and never less than zero. A
    // system scheduled 5000 µs ago in a 16667 µs frame advances by 5000; a longer gap advances by
    // 16667.
    int64_t elapsed = std::clamp<int64_t>(now - lastTickUs_, 0, frameUs);
    lastTickUs_ = now;
    step(elapsed);
}

void ParticleSystem::onEnter() {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Entering again while the update is still scheduled adds no second one, which would tick the
    // system twice per frame.
    if (!update_ || !scheduler->isScheduled(update_)) {
        lastTickUs_ = Director::getInstance()->getTimeMicros();
        update_ = scheduleUpdate([this](float) { tick(); });
    }
    Node::onEnter();
}

void ParticleSystem::cleanup() {
    Node::cleanup();
    // Forgetting the handle makes the next onEnter schedule a new update and restart the tick
    // time.
    update_ = 0;
}

// The source must be a ParticleSystem, as the cast is unchecked. Live particles and clocks are not
// copied here; the random state is, so the copy draws the same numbers from this point.
void ParticleSystem::copyPropertiesFrom(const Node& source) {
    Node::copyPropertiesFrom(source);
    const auto& s = static_cast<const ParticleSystem&>(source);
    config_ = s.config_;
    file_ = s.file_;
    autoRemove_ = s.autoRemove_;
    rng_ = s.rng_;
}

} // namespace engine
