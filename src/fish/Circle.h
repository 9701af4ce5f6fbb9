#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class Fish;

// Once around a circle, counter-clockwise from the start angle, turning the fish along its
// way. The fish is put on the circle at every step (the move does not stack with others).
class Circle : public engine::ActionInterval {
public:
    // radius in design units; startAngle in radians, counter-clockwise from +x.
    static Circle* create(float duration, const engine::Vec2& centre, float radius,
                          float startAngle);
    bool initWithDuration(float duration, const engine::Vec2& centre, float radius,
                          float startAngle);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    Circle* clone() const override;

private:
    Circle() = default;

    engine::Vec2 _centre;
    float _radius = 0;
    float _startAngle = 0;  // radians
    Fish* _fish = nullptr;  // the target when it is a fish
};
