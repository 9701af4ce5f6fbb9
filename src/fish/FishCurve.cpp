/*
 * Works out points beside, on or beyond a segment ab by plain vector arithmetic; only the point on
 * the segment depends on a random draw.
 */
#include "fish/FishCurve.h"

#include <cmath>

#include "fish/GameRandom.h"

engine::Vec2 getMDCurvePointRate(engine::Vec2 a, engine::Vec2 b, float rate, bool side) {
    float angle = std::atan2(a.y - b.y, a.x - b.x);
    // The angle points from b to a, so a quarter turn counter-clockwise lands right of a-to-b:
    // (0,0), (100,0), rate 0.5 and true give (50,-25).
    angle = static_cast<float>(angle + (side ? M_PI / 2 : -M_PI / 2));
    const int distance = static_cast<int>(rate * a.distance(b) * 0.5f);
    const int dx = static_cast<int>(distance * std::cos(angle));
    const int dy = static_cast<int>(distance * std::sin(angle));
    return (a + b) / 2 + engine::Vec2(static_cast<float>(dx), static_cast<float>(dy));
}

engine::Vec2 genRandMDPoint(const engine::Vec2& a, const engine::Vec2& b) {
    switch (GameRandom::below(3)) {
        case 0:
            return a + (b - a) / 3;
        case 2:
            return a + (b - a) * 2 / 3;
        default:
            return a + (b - a) / 2;
    }
}

engine::Vec2 getReflectPoint(engine::Vec2 a, engine::Vec2 b, float k) {
    return b + (b - a) * k;
}
