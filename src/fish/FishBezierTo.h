#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class Fish;

// One cubic bezier stretch of a fish's path. On every step it turns the fish to face the
// way it moves (the pictures face left) and mirrors the kinds that must stay upright
// instead of turning them upside down when they swim right. The target is a Fish; any
// other node only moves along the curve.
class FishBezierTo : public engine::BezierTo {
public:
    // The curve's points are in the fish's parent's coordinates; it starts wherever the
    // fish is when the action starts.
    static FishBezierTo* create(float duration, const engine::BezierConfig& config);
    bool initWithDuration(float duration, const engine::BezierConfig& config);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    FishBezierTo* clone() const override;
    // The curve as given: end and control points in the parent's coordinates.
    const engine::BezierConfig& getConfig() const { return _toConfig; }

    // Whether a fish heading this way (radians, counter-clockwise from +x) shows its
    // picture mirrored: only mirrored kinds, and only while heading right of straight up
    // or down (-89 to 90 whole degrees).
    bool needFlipX(double heading) const;

private:
    FishBezierTo() = default;
    // Faces the fish along the heading (radians), mirroring the kinds that stay upright.
    void turnFish(float heading);

    Fish* _fish = nullptr;  // the target when it is a fish
};

// The stretch from start to end with the two control points, in duration seconds. The
// start is not kept: the caller puts the fish there before the path runs.
FishBezierTo* generateBezierPath(const engine::Vec2& start, const engine::Vec2& c1,
                                 const engine::Vec2& c2, const engine::Vec2& end, float duration);
