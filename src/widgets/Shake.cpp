/*
 * Rewrites the target's position on every update from a stored start position plus a random
 * offset. startWithTarget records the start, shakeBy makes the move and stop undoes it. Offsets
 * are taken from the start, not from the last position, so they never add up to a drift.
 */
#include "widgets/Shake.h"

#include <cstdlib>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    auto* action = new Shake;
    return engine::finishCreate(action, action->initWithDuration(duration, strengthX, strengthY));
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    _strengthX = strengthX;
    _strengthY = strengthY;
    return ActionInterval::initWithDuration(duration);
}

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _initialPosition = target->getPosition();
    }
}

void Shake::update(float /*t*/) {
    shakeBy(1);
}

void Shake::stop() {
    // The position is put back before the base class stops, while _target is still at hand.
    if (_target) {
        _target->setPosition(_initialPosition);
    }
    ActionInterval::stop();
}

Shake* Shake::clone() const {
    return create(_duration, _strengthX, _strengthY);
}

void Shake::shakeBy(float factor) {
    if (!_target) {
        return;
    }
    // Each axis gets its own draw. A strength of 10 with factor 0.5 keeps the offset within 5
    // units either way.
    const float ox = randomBetween(-_strengthX, _strengthX) * factor;
    const float oy = randomBetween(-_strengthY, _strengthY) * factor;
    _target->setPosition(_initialPosition.x + ox, _initialPosition.y + oy);
}

float Shake::randomBetween(float low, float high) {
    // lrand48 gives 0 .. 2^31 - 1.
    const double n = static_cast<double>(lrand48()) / 2147483648.0;
    // Here n is at least 0 and below 1: between -4 and 4, n = 0.75 gives -4 + 8 x 0.75 = 2.
    return low + static_cast<float>((high - low) * n);
}
