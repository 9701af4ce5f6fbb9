#pragma once

#include <ctime>

// The wall clock of the game: the daily features count their days by it (the login streak's
// getCurrDays(), the timed levels' getcurrTime()) and the random generator is seeded with
// its current second. Normally it is the system clock. A test sets it to a fixed moment and
// moves it on by whole days or seconds, so that a streak can run over a week, or two draws
// fall in the same second, without waiting; every reader sees the same moment. Main thread
// only, like everything that reads it.
namespace GameClock {

// Seconds since 1970-01-01 00:00 UTC: the set moment if one is set, else the system clock.
[[nodiscard]] std::time_t now();
// Holds the clock at `seconds` (since 1970-01-01 00:00 UTC) until it is set again or
// released.
void set(std::time_t seconds);
// Moves the clock by `seconds` (back for a negative count). A clock that was not set is
// first held at the system's present moment.
void advance(std::time_t seconds);
void advanceDays(int days);
// Back to the system clock.
void useSystemClock();
[[nodiscard]] bool isSet();

}  // namespace GameClock
