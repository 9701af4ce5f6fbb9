#include "services/RandomSeed.h"

#include <cstdlib>
#include <optional>

#include "data/GameClock.h"
#include "engine/base/Log.h"

namespace {
std::optional<long> g_override;
}

namespace RandomSeed {

void setOverride(long seed) {
    g_override = seed;
}

void clearOverride() {
    g_override.reset();
}

bool hasOverride() {
    return g_override.has_value();
}

void seedNow() {
    long seed = g_override ? *g_override : static_cast<long>(GameClock::now());
    // The seed in the log lets a run be played again with --seed.
    engine::log("RandomSeed: lrand48 seeded with %ld%s", seed, g_override ? " (--seed)" : "");
    srand48(seed);
}

}  // namespace RandomSeed
