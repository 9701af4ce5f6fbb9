#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Plist;

// The settings of a particle emitter as a particle file gives them (docs/data-formats.md).
// Plain data: the particle system reads it. Angles in degrees counter-clockwise from +x,
// as the files have them; times in seconds; sizes and distances in design units.
struct ParticleConfig {
    // The most particles one system holds; a file asking for more gets this many.
    static constexpr int kMaxParticles = 10000;

    enum class Mode { Gravity, Radius };
    // Where particles stay when the emitter moves. Free: where they were emitted, in the
    // world. Relative: where they were emitted, in the emitter's parent (they move with the
    // parent, not with the emitter). Grouped: with the emitter.
    enum class PositionType { Free, Relative, Grouped };

    // Reads a parsed particle file; `source` names it in the one log line on failure
    // (no particles, no life, a number that is not one or not finite). More than
    // kMaxParticles are cut to that, with a log line.
    [[nodiscard]] static bool fromPlist(const Plist& plist, const std::string& source,
                                        ParticleConfig& out);
    // Reads a file found on the search paths.
    [[nodiscard]] static bool loadFile(const std::string& filename, ParticleConfig& out);

    // Particles per second: as many as the system holds, spread over one life.
    float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0; }
    // Drawn adding light (the file's destination factor is "one").
    bool isAdditive() const { return blendDestination == 1; }

    int maxParticles = 0;
    float duration = -1;  // seconds; -1 emits forever
    Mode mode = Mode::Gravity;
    PositionType positionType = PositionType::Free;
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;  // degrees
    Vec2 sourcePositionVariance;

    // Gravity mode.
    Vec2 gravity;  // units per second squared
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radius mode: particles turn around the emitter while their radius goes from the
    // start radius to the end radius.
    float startRadius = 0, startRadiusVariance = 0;          // maxRadius in the file
    float endRadius = 0, endRadiusVariance = 0;              // minRadius in the file
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;  // degrees

    float startSize = 0, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0;  // -1: the start size throughout
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0;  // degrees, clockwise
    float endSpin = 0, endSpinVariance = 0;

    int blendSource = 770;       // GL enums: 1 one, 770 source alpha
    int blendDestination = 771;  // 1 one, 771 one minus source alpha
    std::string textureFileName;
    std::string source;  // the file it was read from, for log lines
};

}  // namespace engine
