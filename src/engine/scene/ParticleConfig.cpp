/*
 * Turns a particle file into a ParticleConfig. loadFile parses the file and hands the result to
 * fromPlist, which fills a local config: first the float settings, driven by a table that pairs a
 * key with an accessor, then the settings held as whole numbers, then the checks on mode, particle
 * count and life. The caller's object is set to defaults at the start and gets the local config
 * only at the very end, so a failed read leaves plain defaults and not a half-read emitter.
 */
#include "engine/scene/ParticleConfig.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/NumberCast.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

using Field = float& (*)(ParticleConfig&);

// The accessor returns a reference, so one entry serves both to read the default and to store the
// new value, and it can reach nested members such as gravity.x, which a plain pointer to member
// cannot. The lambdas in the table must capture nothing, or they would not convert to the function
// pointer type Field.
struct NumberKey {
    const char* key;
    Field field;
};

// The numeric keys of a particle file and where each goes; a missing key keeps the default.
constexpr NumberKey kNumberKeys[] = {
    {"duration", [](ParticleConfig& c) -> float& { return c.duration; }},
    {"particleLifespan", [](ParticleConfig& c) -> float& { return c.life; }},
    {"particleLifespanVariance", [](ParticleConfig& c) -> float& { return c.lifeVariance; }},
    {"angle", [](ParticleConfig& c) -> float& { return c.angle; }},
    {"angleVariance", [](ParticleConfig& c) -> float& { return c.angleVariance; }},
    {"speed", [](ParticleConfig& c) -> float& { return c.speed; }},
    {"speedVariance", [](ParticleConfig& c) -> float& { return c.speedVariance; }},
    {"gravityx", [](ParticleConfig& c) -> float& { return c.gravity.x; }},
    {"gravityy", [](ParticleConfig& c) -> float& { return c.gravity.y; }},
    {"radialAcceleration", [](ParticleConfig& c) -> float& { return c.radialAcceleration; }},
    {"radialAccelVariance", [](ParticleConfig& c) -> float& { return c.radialAccelVariance; }},
    {"tangentialAcceleration",
     [](ParticleConfig& c) -> float& { return c.tangentialAcceleration; }},
    {"tangentialAccelVariance",
     [](ParticleConfig& c) -> float& { return c.tangentialAccelVariance; }},
    {"sourcePositionVariancex",
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.x; }},
    {"sourcePositionVariancey",
     [](ParticleConfig& c) -> float& { return c.sourcePositionVariance.y; }},
    {"startParticleSize", [](ParticleConfig& c) -> float& { return c.startSize; }},
    {"startParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.startSizeVariance; }},
    {"finishParticleSize", [](ParticleConfig& c) -> float& { return c.endSize; }},
    {"finishParticleSizeVariance", [](ParticleConfig& c) -> float& { return c.endSizeVariance; }},
    {"startColorRed", [](ParticleConfig& c) -> float& { return c.startColor.r; }},
    {"startColorGreen", [](ParticleConfig& c) -> float& { return c.startColor.g; }},
    {"startColorBlue", [](ParticleConfig& c) -> float& { return c.startColor.b; }},
    {"startColorAlpha", [](ParticleConfig& c) -> float& { return c.startColor.a; }},
    {"startColorVarianceRed", [](ParticleConfig& c) -> float& { return c.startColorVariance.r; }},
    {"startColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.startColorVariance.g; }},
    {"startColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.startColorVariance.b; }},
    {"startColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.startColorVariance.a; }},
    {"finishColorRed", [](ParticleConfig& c) -> float& { return c.endColor.r; }},
    {"finishColorGreen", [](ParticleConfig& c) -> float& { return c.endColor.g; }},
    {"finishColorBlue", [](ParticleConfig& c) -> float& { return c.endColor.b; }},
    {"finishColorAlpha", [](ParticleConfig& c) -> float& { return c.endColor.a; }},
    {"finishColorVarianceRed", [](ParticleConfig& c) -> float& { return c.endColorVariance.r; }},
    {"finishColorVarianceGreen", [](ParticleConfig& c) -> float& { return c.endColorVariance.g; }},
    {"finishColorVarianceBlue", [](ParticleConfig& c) -> float& { return c.endColorVariance.b; }},
    {"finishColorVarianceAlpha", [](ParticleConfig& c) -> float& { return c.endColorVariance.a; }},
    {"rotationStart", [](ParticleConfig& c) -> float& { return c.startSpin; }},
    {"rotationStartVariance", [](ParticleConfig& c) -> float& { return c.startSpinVariance; }},
    {"rotationEnd", [](ParticleConfig& c) -> float& { return c.endSpin; }},
    {"rotationEndVariance", [](ParticleConfig& c) -> float& { return c.endSpinVariance; }},
    {"maxRadius", [](ParticleConfig& c) -> float& { return c.startRadius; }},
    {"maxRadiusVariance", [](ParticleConfig& c) -> float& { return c.startRadiusVariance; }},
    {"minRadius", [](ParticleConfig& c) -> float& { return c.endRadius; }},
    {"minRadiusVariance", [](ParticleConfig& c) -> float& { return c.endRadiusVariance; }},
    {"rotatePerSecond", [](ParticleConfig& c) -> float& { return c.rotatePerSecond; }},
    {"rotatePerSecondVariance",
     [](ParticleConfig& c) -> float& { return c.rotatePerSecondVariance; }},
};

// A present key that holds no number; absent keys are fine.
bool readNumber(const Plist& plist, const char* key, double& out) {
    // Returns true with `out` untouched when the key is absent, so callers put the default in
    // `out` first.
    const Plist* value = plist.get(key);
    if (!value) {
        return true;
    }
    return value->toNumber(out);
}

}  // namespace

bool ParticleConfig::fromPlist(const Plist& plist, const std::string& source, ParticleConfig& out) {
    out = ParticleConfig();
    if (!plist.isDict()) {
        log("ParticleConfig: %s: not a dictionary of emitter settings", source.c_str());
        return false;
    }
    ParticleConfig config;
    for (const NumberKey& entry : kNumberKeys) {
        // Starts from the config's default. For a missing key the value goes from float to double
        // and back, which is exact, so a default such as the -1 of endSize survives.
        double value = entry.field(config);
        if (!readNumber(plist, entry.key, value)) {
            log("ParticleConfig: %s: %s: expected a number", source.c_str(), entry.key);
            return false;
        }
        // Infinity or NaN would spread to every particle and every vertex drawn.
        if (!std::isfinite(saturatingFloat(value))) {
            log("ParticleConfig: %s: %s: %g is not a finite number of the float range",
                source.c_str(), entry.key, value);
            return false;
        }
        // The cast comes after the range check because converting a double beyond the float range,
        // such as 1e39 against a maximum near 3.4e38, is undefined in C++.
        entry.field(config) = static_cast<float>(value);
    }
    const char* intKeys[] = {"maxParticles", "emitterType", "blendFuncSource",
                             "blendFuncDestination", "positionType"};
    // Matched to intKeys by index, so the two arrays must keep the same order. These are the
    // values for absent keys: a file without emitterType is a gravity emitter, while one without
    // maxParticles keeps 0 and is refused below.
    double ints[] = {0, 0, 770, 771, 0};
    for (size_t i = 0; i < std::size(intKeys); ++i) {
        if (!readNumber(plist, intKeys[i], ints[i])) {
            log("ParticleConfig: %s: %s: expected a number", source.c_str(), intKeys[i]);
            return false;
        }
    }
    config.maxParticles = saturatingCast<int>(ints[0]);
    int emitterType = saturatingCast<int>(ints[1], -1);
    config.blendSource = saturatingCast<int>(ints[2], 770);
    config.blendDestination = saturatingCast<int>(ints[3], 771);
    // Compared as a double, without a cast: exactly 1 or 2 selects a type, and other values, 1.5
    // or 7 for instance, fall back to Free without a log line.
    config.positionType = ints[4] == 1   ? PositionType::Relative
                          : ints[4] == 2 ? PositionType::Grouped
                                         : PositionType::Free;
    // Unlike positionType, an unknown mode fails the read, since the mode decides which group of
    // motion settings the particle system uses.
    if (emitterType != 0 && emitterType != 1) {
        log("ParticleConfig: %s: emitterType %d is neither 0 (gravity) nor 1 (radial)",
            source.c_str(), emitterType);
        return false;
    }
    config.mode = emitterType == 0 ? Mode::Gravity : Mode::Radius;
    if (config.maxParticles <= 0) {
        log("ParticleConfig: %s: maxParticles %g; a system needs at least one particle",
            source.c_str(), ints[0]);
        return false;
    }
    // Too many particles is not an error: the count is cut and reading goes on. The emission rate
    // follows the cut count, so a file asking for 20000 with a life of 2 seconds emits 10000 / 2 =
    // 5000 a second.
    if (config.maxParticles > kMaxParticles) {
        log("ParticleConfig: %s: maxParticles %g is more than the %d a system holds; %d are used",
            source.c_str(), ints[0], kMaxParticles, kMaxParticles);
        config.maxParticles = kMaxParticles;
    }
    // Only the mean life is checked. With a life of 0 emissionRate() would give 0 and nothing
    // would be emitted. A large variance can still bring a single particle to 0 or below, which
    // addParticle handles.
    if (config.life <= 0) {
        log("ParticleConfig: %s: particleLifespan %g; particles need a life above 0",
            source.c_str(), config.life);
        return false;
    }
    // An empty name does not fail the read; initWithConfig logs it and the system runs without
    // showing anything.
    config.textureFileName = plist.getString("textureFileName");
    config.source = source;
    out = config;
    return true;
}

bool ParticleConfig::loadFile(const std::string& filename, ParticleConfig& out) {
    Plist plist;
    if (!Plist::loadFile(filename, plist)) {
        // Matches what fromPlist does on failure, so `out` holds defaults whichever step failed.
        out = ParticleConfig();
        return false;
    }
    return fromPlist(plist, filename, out);
}

}  // namespace engine
