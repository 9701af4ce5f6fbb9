/*
 * Emits, moves and draws the particles of one emitter. update() first adds the particles that the
 * elapsed time has earned, then ages and moves the live ones and drops the dead, and last may take
 * the node out of its parent. Particle positions are kept relative to the emitter, together with
 * the place of birth; draw() combines the two through drawnPosition(), so that moving the node
 * carries particles along or leaves them behind according to the position type. The random values
 * come from _random, so their order matters for repeatable results.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Each system gets its own seed, so that two bursts made together do not look alike.
uint32_t g_nextSeed = 0x9E3779B9u;

// Clamps before converting, since a float outside the byte range has no defined conversion, and
// adds 0.5 to round: 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float component) {
    return static_cast<uint8_t>(std::clamp(component, 0.0f, 1.0f) * 255 + 0.5f);
}

Color4F clamped(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& filename) {
    ParticleConfig config;
    if (!ParticleConfig::loadFile(filename, config)) {
        return nullptr;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystem;
    return finishCreate(system, system->initWithConfig(config));
}

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    // A config can also be built by hand without passing through fromPlist, so the count is
    // checked and capped here too. The cap must be in _config before emissionRate() reads it.
    if (!Node::init() || config.maxParticles <= 0) {
        return false;
    }
    _config = config;
    _config.maxParticles = std::min(config.maxParticles, ParticleConfig::kMaxParticles);
    _emissionRate = _config.emissionRate();
    // Reserves for at most 1024 particles; a larger system lets the vector grow as it needs to.
    _particles.reserve(static_cast<size_t>(std::min(config.maxParticles, 1024)));
    // Unsigned arithmetic wraps by definition, so this steps through seeds without overflow
    // trouble. The start value is fixed, so systems created in the same order get the same seeds
    // in each run.
    g_nextSeed = g_nextSeed * 1664525u + 1013904223u;
    setRandomSeed(g_nextSeed);
    setAnchorPoint(Vec2::kAnchorMiddle);
    if (config.textureFileName.empty()) {
        log("ParticleSystem: %s names no textureFileName; its particles will not show",
            config.source.empty() ? "the particle file" : config.source.c_str());
    } else {
        setTexture(TextureCache::getInstance()->addImage(config.textureFileName));
    }
    scheduleUpdate();
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    _texture = texture;
}

// Lowering the count drops live particles from the back at once. The emission rate stays as it
// was; setEmissionRate changes it.
void ParticleSystem::setTotalParticles(int total) {
    _config.maxParticles = std::clamp(total, 1, ParticleConfig::kMaxParticles);
    if (_particles.size() > static_cast<size_t>(_config.maxParticles)) {
        _particles.resize(static_cast<size_t>(_config.maxParticles));
    }
}

// update() keeps ageing the live particles after this. Clearing the counter drops emission time
// still owed.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

float ParticleSystem::randomMinus1To1() {
    // xorshift32: small, fast and ours alone.
    _random ^= _random << 13;
    // Shifts and xors of this kind never turn a non-zero state into zero, but would stay at zero
    // for good, which is why setRandomSeed replaces 0 with 1. The largest state, 4294967295,
    // divided by 2147483647.5 gives 2, hence 1 after the subtraction.
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random) / 2147483647.5f - 1.0f;
}

void ParticleSystem::addParticle() {
    const ParticleConfig& c = _config;
    Particle p;
    // A life of 1 with variance 2 and a draw of -0.8 gives -0.6, held at 0; such a particle is
    // removed in the same update() that added it.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVariance * randomMinus1To1());
    p.position = Vec2(c.sourcePositionVariance.x * randomMinus1To1(),
                      c.sourcePositionVariance.y * randomMinus1To1());

    Color4F start{c.startColor.r + c.startColorVariance.r * randomMinus1To1(),
                  c.startColor.g + c.startColorVariance.g * randomMinus1To1(),
                  c.startColor.b + c.startColorVariance.b * randomMinus1To1(),
                  c.startColor.a + c.startColorVariance.a * randomMinus1To1()};
    Color4F end{c.endColor.r + c.endColorVariance.r * randomMinus1To1(),
                c.endColor.g + c.endColorVariance.g * randomMinus1To1(),
                c.endColor.b + c.endColorVariance.b * randomMinus1To1(),
                c.endColor.a + c.endColorVariance.a * randomMinus1To1()};
    // Both ends are clamped before the rate is taken, so the colour moves evenly across the whole
    // life. An unclamped start of 1.2 would stay at full strength for a while before it began to
    // fade.
    start = clamped(start);
    end = clamped(end);
    // A particle that dies at once changes nothing.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * randomMinus1To1());
    p.size = startSize;
    // With a negative end size deltaSize stays 0 and the size is constant. Otherwise 10 going to 4
    // over 2 seconds gives -3 a second.
    if (c.endSize >= 0) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / life;
    }
    float startSpin = c.startSpin + c.startSpinVariance * randomMinus1To1();
    float endSpin = c.endSpin + c.endSpinVariance * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Records the birthplace in the space drawnPosition() compares it in: world for Free, the
    // parent's space for Relative. Grouped needs none.
    switch (c.positionType) {
        case ParticleConfig::PositionType::Free:
            p.startPosition = convertToWorldSpace(getAnchorPointInPoints());
            break;
        case ParticleConfig::PositionType::Relative:
            p.startPosition = _position;
            break;
        case ParticleConfig::PositionType::Grouped:
            break;
    }

    float angle = (c.angle + c.angleVariance * randomMinus1To1()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * randomMinus1To1();
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = c.radialAcceleration + c.radialAccelVariance * randomMinus1To1();
        p.tangentialAcceleration =
            c.tangentialAcceleration + c.tangentialAccelVariance * randomMinus1To1();
    } else {
        // The position drawn above does not show in this mode: update() replaces it from angle and
        // radius before the first draw.
        float startRadius = c.startRadius + c.startRadiusVariance * randomMinus1To1();
        float endRadius = c.endRadius + c.endRadiusVariance * randomMinus1To1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.turnRate =
            (c.rotatePerSecond + c.rotatePerSecondVariance * randomMinus1To1()) * kDegToRad;
    }
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    auto total = static_cast<size_t>(_config.maxParticles);
    if (_active && _emissionRate > 0) {
        float interval = 1 / _emissionRate;
        // Time is owed only while there is room. Otherwise a full system would save it up and
        // release a burst as soon as particles died.
        if (_particles.size() < total) {
            _emitCounter += dt;
        }
        // What is left over carries to the next frame: at 50 a second the interval is 0.02, so a
        // frame of 0.05 emits two and keeps 0.01.
        while (_particles.size() < total && _emitCounter > interval) {
            addParticle();
            _emitCounter -= interval;
        }
        _elapsed += dt;
        // Checked after emission, so even a very short duration can emit in its first frame. A
        // negative duration never ends.
        if (_config.duration >= 0 && _elapsed > _config.duration) {
            stopSystem();
        }
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle takes the freed slot and `i` stays put, so the moved one is still
            // aged in this pass.
            p = _particles.back();  // order does not matter; particles are alike
            _particles.pop_back();
            continue;
        }
        if (_config.mode == ParticleConfig::Mode::Gravity) {
            Vec2 radial = p.position.getNormalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 acceleration = radial * p.radialAcceleration +
                                tangential * p.tangentialAcceleration + _config.gravity;
            p.velocity += acceleration * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.turnRate * dt;
            p.radius += p.deltaRadius * dt;
            // The minus signs put a particle at angle 0 and radius 50 at (-50, 0), left of the
            // emitter, whereas angle 0 in gravity mode shoots to the right.
            p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!_active && _particles.empty() && _autoRemoveOnFinish && getParent()) {
        // Comes last because removal may release the final reference to this node; no member may
        // be touched after it.
        unscheduleUpdate();
        removeFromParent();
    }
}

Vec2 ParticleSystem::drawnPosition(const Particle& p, const Vec2& emitterWorld) const {
    Vec2 origin = getAnchorPointInPoints();
    switch (_config.positionType) {
        case ParticleConfig::PositionType::Free:
            // Born at startPosition in the world: stay there when the emitter moves.
            return origin + p.position + (p.startPosition - emitterWorld);
        case ParticleConfig::PositionType::Relative:
            return origin + p.position + (p.startPosition - _position);
        case ParticleConfig::PositionType::Grouped:
            break;
    }
    return origin + p.position;
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!_texture || _particles.empty()) {
        return;
    }
    BlendMode blend = _config.isAdditive() ? BlendMode::Additive : BlendMode::Alpha;
    Vec2 emitterWorld = transform.apply(getAnchorPointInPoints());
    // In the order of `corners` below: bottom left, bottom right, top left, top right. v is 1 at
    // the bottom because y points up while the picture's rows run down.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const Particle& p : _particles) {
        if (p.size <= 0) {
            continue;
        }
        // Particle colours run from 0 to 1 and the node's from 0 to 255, so the product is divided
        // by 255 before toByte scales it: 0.5 under 128 gives 64.
        Color4B color(toByte(p.color.r * _displayedColor.r / 255),
                      toByte(p.color.g * _displayedColor.g / 255),
                      toByte(p.color.b * _displayedColor.b / 255),
                      toByte(p.color.a * _displayedOpacity / 255));
        Vec2 centre = drawnPosition(p, emitterWorld);
        float half = p.size / 2;
        float radians = -p.rotation * kDegToRad;  // clockwise degrees
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        Vertex quad[4];
        for (int k = 0; k < 4; ++k) {
            // The corner turns about the particle's own centre before the node's transform
            // applies, so scaling the node also scales its particles.
            quad[k].position = transform.apply(centre + corners[k].rotated(radians));
            quad[k].color = color;
            quad[k].uv = uv[k];
        }
        renderer->drawQuad(_texture.get(), quad, blend);
    }
}

}  // namespace engine
