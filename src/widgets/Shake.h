#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// Shakes its target around the position it had when the action started: every update puts
// the target at that position plus a fresh random offset of at most the strength on each
// axis, and stopping (at the end or early) puts it back exactly. The position is absolute
// while it runs, so a move made by another action at the same time is overwritten.
class Shake : public engine::ActionInterval {
public:
    // strengthX, strengthY: the largest offset on each axis, in design units.
    static Shake* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;
    Shake* clone() const override;

protected:
    Shake() = default;

    // Puts the target at the initial position plus a random offset of at most `factor`
    // times the strengths.
    void shakeBy(float factor);
    // A uniform value from `low` to `high`, drawn from the 31-bit generator (lrand48).
    static float randomBetween(float low, float high);

    engine::Vec2 _initialPosition;  // where the target was when the action started
    float _strengthX = 0;           // design units
    float _strengthY = 0;           // design units
};
