#pragma once

// The game's wall clock: whole seconds since 1970-01-01 00:00 UTC. Everything that reads the
// current second (the lottery's draw, the seed of a run) asks here rather than the C library,
// so that a test can fix the time instead of waiting for it. The calendar of the daily
// features follows from the same number (days = seconds / 86400).
namespace GameClock {

// The current second: the fixed one while a test has set it, else the system clock.
[[nodiscard]] long long nowSeconds();

// Fixes the clock at `seconds` until useSystemClock() (tests).
void setFixedSeconds(long long seconds);
void useSystemClock();

}  // namespace GameClock
