/*
 * Moves a node once around a circle by computing its position afresh from the action's progress at
 * each step. Nothing is added up between steps, so no error gathers, and clone() needs only the
 * starting values.
 */
#include "fish/Circle.h"

#include <cmath>

#include "engine/base/Create.h"
#include "fish/Fish.h"
#include "fish/FormationFacing.h"

Circle* Circle::create(float duration, const engine::Vec2& centre, float radius, float startAngle) {
    auto* action = new Circle;
    return engine::finishCreate(action,
                                action->initWithDuration(duration, centre, radius, startAngle));
}

bool Circle::initWithDuration(float duration, const engine::Vec2& centre, float radius,
                              float startAngle) {
    _centre = centre;
    _radius = radius;
    _startAngle = startAngle;
    return ActionInterval::initWithDuration(duration);
}

void Circle::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _fish = dynamic_cast<Fish*>(target);
}

void Circle::update(float t) {
    if (!_target) {
        return;
    }
    faceAlongFormation(_fish);
    // With centre (100, 100), radius 50 and start angle 0, t = 0.25 gives a quarter turn and the
    // position (100, 150).
    const double angle = _startAngle + t * 2 * M_PI;
    _target->setPosition(_centre.x + static_cast<float>(_radius * std::cos(angle)),
                         _centre.y + static_cast<float>(_radius * std::sin(angle)));
}

Circle* Circle::clone() const {
    return create(_duration, _centre, _radius, _startAngle);
}
