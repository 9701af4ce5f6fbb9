#pragma once

#include "engine/base/Geometry.h"

// Point helpers the path factory places its bezier points with.

// The point on the perpendicular through the middle of ab, rate x half of |ab| away from
// the middle; side picks the side (true: on the right when looking from a towards b).
// Distances and offsets are cut to whole units.
engine::Vec2 getMDCurvePointRate(engine::Vec2 a, engine::Vec2 b, float rate, bool side);

// A third, a half or two thirds of the way from a to b, drawn at random.
engine::Vec2 genRandMDPoint(const engine::Vec2& a, const engine::Vec2& b);

// a mirrored through b and scaled by k: b + (b - a) x k. Continues a bezier chain past the
// junction b without a kink.
engine::Vec2 getReflectPoint(engine::Vec2 a, engine::Vec2 b, float k);
