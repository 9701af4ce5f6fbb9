#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleConfig.h"

namespace engine {

class Texture2D;

// An emitter of particles read from a particle file: bubbles, bursts of gold. While active
// it emits maxParticles / life particles a second (never more alive than maxParticles) for
// its duration, or forever; each particle lives its life moving by gravity (speed, angle,
// gravity, radial and tangential acceleration) or by radius (turning around the emitter
// while its radius changes), and goes from its start size, colour and spin to its end ones.
// Each particle is a textured quad through the renderer.
//
// The system runs while it is in the running scene. With auto-remove on, it removes itself
// from its parent once its duration is over and its last particle has died. Its random draws
// come from its own generator, so they never disturb the game's.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;       // from the emitter, design units
        Vec2 startPosition;  // where the emitter was at birth (see PositionType)
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;  // degrees, clockwise
        float deltaRotation = 0;
        float timeToLive = 0;  // seconds
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode.
        float angle = 0;     // radians
        float turnRate = 0;  // radians per second
        float radius = 0;
        float deltaRadius = 0;
    };

    // Reads a particle file on the search paths; nullptr (logged) when it cannot be read.
    static ParticleSystem* create(const std::string& filename);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return _config; }
    // The texture from the file, or another one.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Stops emitting; the particles alive live on.
    void stopSystem();
    // Starts over: no particles, emitting from the start of the duration.
    void resetSystem();
    bool isActive() const { return _active; }
    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    int getTotalParticles() const { return _config.maxParticles; }
    void setTotalParticles(int total);
    // seconds; -1 emits forever
    void setDuration(float duration) { _config.duration = duration; }
    float getDuration() const { return _config.duration; }
    // particles per second
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setPosVar(const Vec2& variance) { _config.sourcePositionVariance = variance; }
    void setPositionType(ParticleConfig::PositionType type) { _config.positionType = type; }
    // Makes the draws repeatable.
    void setRandomSeed(uint32_t seed) { _random = seed ? seed : 1; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem() = default;
    ~ParticleSystem() override;

private:
    void addParticle();
    // Uniform in [-1, 1].
    float randomMinus1To1();
    // Where a particle is drawn, in the node's space.
    Vec2 drawnPosition(const Particle& particle, const Vec2& emitterWorld) const;

    ParticleConfig _config;
    RefPtr<Texture2D> _texture;
    std::vector<Particle> _particles;
    float _emissionRate = 0;
    float _emitCounter = 0;  // seconds of emission owed
    float _elapsed = 0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    uint32_t _random = 1;
};

}  // namespace engine
