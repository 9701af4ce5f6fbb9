/*
 * Moves its target along a growing spiral, computing each position afresh from the progress t, so
 * uneven steps add up no error. Starting the action notes whether the target is a fish; only a
 * fish is turned and shown or hidden.
 */
#include "fish/Helix.h"

#include <cmath>

#include "engine/base/Create.h"
#include "fish/Fish.h"
#include "fish/FormationFacing.h"

namespace {

// Three turns, radians.
constexpr double kHelixTurns = 18.84955592153876;

}  // namespace

Helix* Helix::create(float duration, const engine::Vec2& centre, float startRadius, float endRadius,
                     float startAngle) {
    auto* action = new Helix;
    return engine::finishCreate(
        action, action->initWithDuration(duration, centre, startRadius, endRadius, startAngle));
}

bool Helix::initWithDuration(float duration, const engine::Vec2& centre, float startRadius,
                             float endRadius, float startAngle) {
    _centre = centre;
    _startRadius = startRadius;
    _endRadius = endRadius;
    _startAngle = startAngle;
    return ActionInterval::initWithDuration(duration);
}

// The cast gives null for a node that is not a fish, which then just moves.
void Helix::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _fish = dynamic_cast<Fish*>(target);
}

void Helix::update(float t) {
    if (!_target) {
        return;
    }
    // Runs before the new position is set, so the fish faces along the step made by the previous
    // update.
    if (_fish) {
        _fish->setVisible(faceAlongFormation(_fish));
    }
    // At t = 0.5 with radii 0 and 200 the fish is 100 from the centre, one and a half turns past
    // the start angle.
    const float radius = _startRadius + (_endRadius - _startRadius) * t;
    const double angle = _startAngle + t * kHelixTurns;
    _target->setPosition(_centre.x + static_cast<float>(radius * std::cos(angle)),
                         _centre.y + static_cast<float>(radius * std::sin(angle)));
}

Helix* Helix::clone() const {
    return create(_duration, _centre, _startRadius, _endRadius, _startAngle);
}
