// The particle-file reader: a property list of any shape gives settings a particle system
// can hold, or one log line.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/scene/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Plist plist;
    if (!fuzzPlist(data, size, plist)) {
        return 0;
    }
    engine::ParticleConfig config;
    if (!engine::ParticleConfig::fromPlist(plist, "fuzz.plist", config)) {
        return 0;
    }
    if (config.maxParticles < 1 || config.maxParticles > engine::ParticleConfig::kMaxParticles ||
        !(config.life > 0) || !std::isfinite(config.emissionRate())) {
        std::abort();
    }
    return 0;
}
