/*
 * Answers with one optional held moment, or with the system time while none is held.
 */
#include "data/GameClock.h"

#include <optional>

namespace {

constexpr std::time_t kSecondsPerDay = 86400;

std::optional<std::time_t> g_setMoment;

}  // namespace

namespace GameClock {

std::time_t now() {
    return g_setMoment ? *g_setMoment : std::time(nullptr);
}

void set(std::time_t seconds) {
    g_setMoment = seconds;
}

void advance(std::time_t seconds) {
    g_setMoment = now() + seconds;
}

void advanceDays(int days) {
    // Widened before the multiplication, so the product is computed in time_t: 7 days give 604800
    // seconds.
    advance(static_cast<std::time_t>(days) * kSecondsPerDay);
}

void useSystemClock() {
    g_setMoment.reset();
}

bool isSet() {
    return g_setMoment.has_value();
}

}  // namespace GameClock
