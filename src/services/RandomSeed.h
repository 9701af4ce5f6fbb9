#pragma once

// The seed of the game's random generator (lrand48). Normally the clock; a tester's --seed
// replaces it so that two runs draw the same numbers.
namespace RandomSeed {

void setOverride(long seed);
void clearOverride();
bool hasOverride();
// Seeds lrand48: the override if one is set, else the current second of the game's clock
// (data/GameClock.h).
void seedNow();

}  // namespace RandomSeed
