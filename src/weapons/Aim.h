#pragma once

#include <cmath>
#include <numbers>

#include "engine/base/Geometry.h"

// The rotation that points something drawn upright at `from` towards `to`: degrees,
// clockwise, 0 up (the engine's convention). The cannon turns its barrel by it and a bullet
// flies along it.
inline float aimRotation(const engine::Vec2& from, const engine::Vec2& to) {
    return 90 - std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}
