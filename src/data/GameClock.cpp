#include "data/GameClock.h"

#include <ctime>
#include <optional>

namespace {
std::optional<long long> g_fixedSeconds;
}

namespace GameClock {

long long nowSeconds() {
    return g_fixedSeconds ? *g_fixedSeconds : static_cast<long long>(std::time(nullptr));
}

void setFixedSeconds(long long seconds) {
    g_fixedSeconds = seconds;
}

void useSystemClock() {
    g_fixedSeconds.reset();
}

}  // namespace GameClock
