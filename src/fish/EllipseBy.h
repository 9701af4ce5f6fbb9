#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

class Fish;

// An ellipse: its centre, the two semi-axes before tilting (a across, b up) and the tilt,
// radians, that turns it about its centre.
struct _ccEllipseConfig {
    engine::Vec2 centre;
    float a = 0;
    float b = 0;
    float tilt = 0;
};

// The offset from the centre of the ellipse point at t (0..1 of one revolution). With tilt
// 0 this is (a cos 2pi t, -b sin 2pi t): from the point a to the right of the centre, once
// round clockwise.
engine::Vec2 getEllipsePos(float a, float b, float tilt, float t);

// Once around a tilted ellipse, turning the fish along its way. The fish is put on the
// ellipse at every step.
class EllipseBy : public engine::ActionInterval {
public:
    static EllipseBy* create(float duration, const _ccEllipseConfig& config);
    bool initWithDuration(float duration, const _ccEllipseConfig& config);

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    EllipseBy* clone() const override;

private:
    EllipseBy() = default;

    _ccEllipseConfig _config;
    Fish* _fish = nullptr;  // the target when it is a fish
};
