/*
 * Seeds the srand48 generator from the override while one is set, otherwise from the game clock.
 */
#include "app/RandomSeed.h"

#include <cstdlib>
#include <optional>

#include "data/GameClock.h"

namespace {
// Optional, so 0 is also a usable seed.
std::optional<long> g_override;
}

namespace RandomSeed {

void setOverride(long seed) { g_override = seed; }

void clearOverride() { g_override.reset(); }

bool hasOverride() { return g_override.has_value(); }

void seedNow() { srand48(g_override ? *g_override : static_cast<long>(GameClock::now())); }

}  // namespace RandomSeed
