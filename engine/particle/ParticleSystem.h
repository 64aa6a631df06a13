#pragma once
// A particle emitter read from our particle file (see FORMAT.md). It emits for its duration
// (-1: until stopped or removed), lets its particles live out their life, and then, with
// auto-remove on (the default), removes itself from its parent.
//
// Time is engine time, at most one frame's worth per update: emission does not catch up on
// time spent paused or off the running scene. Emission is exact: after t seconds of emitting,
// floor(t × rate) particles have been emitted in all (fewer live when maxParticles is reached).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Node.h"

namespace engine {

enum class ParticlePositionType {
    Free,    // particles stay where they were emitted in the world
    Grouped, // particles move with the emitter node
};

struct ParticleConfig {
    float duration = -1; // seconds of emission; -1 without end
    float emissionRate = 10;
    float life = 1, lifeVariance = 0;
    bool additive = false;
    int maxParticles = 0; // 0: enough for rate × longest life
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    Vec2 gravity;
    float startSize = 8, endSize = 8;
    Color4B startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};
    ParticlePositionType positionType = ParticlePositionType::Free;
};

// Reads a particle file's bytes; empty with one log line naming the file and the place on failure.
std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view fileName);
// The same without logging; `error` gets "place: problem".
std::optional<ParticleConfig> readParticleConfig(std::string_view bytes, std::string& error);

struct Particle {
    Vec2 position; // node space (grouped) or world space (free)
    Vec2 velocity;
    float age = 0, life = 1;        // seconds
    int64_t bornUs = 0, lifeUs = 0; // on the system's clock: exact, so a life ends on its frame
    float size = 0;
    Color4B color;
};

class ParticleSystem : public Node {
public:
    ParticleSystem();
    // From a particle file along the search paths ("particle/effect_shake", ".json" or ".plist"
    // allowed); null with one log line when it is missing or malformed.
    static std::shared_ptr<ParticleSystem> create(const std::string& file);
    static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    std::string_view typeName() const override { return "ParticleSystem"; }

    const ParticleConfig& getConfig() const { return config_; }
    const std::string& getFile() const { return file_; }
    void setDuration(float seconds) { config_.duration = seconds < 0 ? -1 : seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond < 0 ? 0 : perSecond; }
    float getEmissionRate() const { return config_.emissionRate; }
    void setBlendAdditive(bool additive) { config_.additive = additive; }
    bool isBlendAdditive() const { return config_.additive; }
    void setPositionType(ParticlePositionType type) { config_.positionType = type; }
    ParticlePositionType getPositionType() const { return config_.positionType; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Ends emission now; live particles fade out, then the system finishes.
    void stopSystem();
    // Starts over: no particles, emission from the beginning.
    void resetSystem();
    // Still emitting.
    bool isActive() const { return active_; }
    // Emission over and every particle gone.
    bool isFinished() const { return !active_ && particles_.empty(); }
    float getElapsed() const { return float(double(elapsedUs_) / 1e6); }
    size_t getParticleCount() const { return particles_.size(); }
    uint64_t getEmittedCount() const { return emitted_; }
    int getMaxParticles() const;
    // For a renderer: the live particles and where one is in the world.
    const std::vector<Particle>& getParticles() const { return particles_; }
    Vec2 worldPositionOf(const Particle& p, const AffineTransform& nodeToWorld) const;
    // The variances draw from this seed; the same seed gives the same particles.
    void setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    void onEnter() override;
    void cleanup() override;

protected:
    NodePtr createCloneInstance() const override { return Node::make<ParticleSystem>(); }
    void copyPropertiesFrom(const Node& source) override;

private:
    void tick();
    void step(int64_t elapsedUs);
    void emit(uint64_t count);
    float random11();

    ParticleConfig config_;
    std::string file_;
    bool autoRemove_ = true;
    bool active_ = true;
    int64_t elapsedUs_ = 0; // emission time so far
    int64_t clockUs_ = 0;   // time stepped since the last reset
    uint64_t emitted_ = 0;
    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    SchedulerHandle update_ = 0;
    int64_t lastTickUs_ = 0;
};
using ParticleSystemQuad = ParticleSystem;
using ParticleSystemPtr = std::shared_ptr<ParticleSystem>;

} // namespace engine
