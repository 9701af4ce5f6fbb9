#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class Fish;

// A spiral of three turns out from a centre: the radius grows evenly from the start radius
// to the end radius while the fish turns counter-clockwise. The fish faces its way and is
// hidden until it has been on the spiral.
class Helix : public engine::ActionInterval {
public:
    // Radii in design units; startAngle in radians, counter-clockwise from +x.
    static Helix* create(float duration, const engine::Vec2& centre, float startRadius,
                         float endRadius, float startAngle);
    bool initWithDuration(float duration, const engine::Vec2& centre, float startRadius,
                          float endRadius, float startAngle);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    Helix* clone() const override;

private:
    Helix() = default;

    engine::Vec2 _centre;
    float _startRadius = 0;
    float _endRadius = 0;
    float _startAngle = 0;  // radians
    Fish* _fish = nullptr;  // the target when it is a fish
};
