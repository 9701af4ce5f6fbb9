/*
 * Moves a node once around a tilted ellipse. update() turns progress into an offset with
 * getEllipsePos() and adds the centre, so each position depends on t alone and not on the step
 * before.
 */
#include "fish/EllipseBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "fish/Fish.h"
#include "fish/FormationFacing.h"

engine::Vec2 getEllipsePos(float a, float b, float tilt, float t) {
    const double phase = t * 2 * M_PI;
    const float x = static_cast<float>(a * std::cos(phase));
    const float y = static_cast<float>(b * std::sin(phase));
    const float c = std::cos(tilt);
    const float s = std::sin(tilt);
    // This turns the point (x, -y) by the tilt, counter-clockwise. With a = 100 and a tilt of a
    // quarter turn, the point at t = 0 moves from (100, 0) to (0, 100).
    return engine::Vec2(x * c + y * s, x * s - y * c);
}

EllipseBy* EllipseBy::create(float duration, const _ccEllipseConfig& config) {
    auto* action = new EllipseBy;
    return engine::finishCreate(action, action->initWithDuration(duration, config));
}

bool EllipseBy::initWithDuration(float duration, const _ccEllipseConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

void EllipseBy::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _fish = dynamic_cast<Fish*>(target);
}

void EllipseBy::update(float t) {
    if (!_target) {
        return;
    }
    faceAlongFormation(_fish);
    _target->setPosition(_config.centre + getEllipsePos(_config.a, _config.b, _config.tilt, t));
}

EllipseBy* EllipseBy::clone() const {
    return create(_duration, _config);
}
