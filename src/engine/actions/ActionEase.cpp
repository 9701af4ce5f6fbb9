/*
 * Wraps an interval action and hands it a curved fraction in place of the linear one. The wrapper
 * passes start and stop through and turns its own update() into an update of the inner action,
 * whose step() is not used. clone() and reverse() build a new wrapper around a cloned or reversed
 * inner action, and reverse() swaps the In and Out curves.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}

// --- ActionEase ---

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: no action to ease (nullptr); the easing is not made");
        return false;
    }
    if (!std::isfinite(action->getDuration())) {
        log("ActionEase: an action that runs forever cannot be eased; the easing is not made");
        return false;
    }
    _inner = action;
    // Taking over the inner duration keeps both on the same clock; the curve changes the pace, not
    // the length.
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
    _innerRunning = true;
}

void ActionEase::update(float t) {
    _inner->update(easeTime(t));
}

void ActionEase::stop() {
    // The flag is cleared before the inner stop(), so a nested stop() cannot stop the inner action
    // twice.
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

// --- the curves ---
// Each is pinned to 0 and 1 at its ends, where float sines and powers fall a hair short.

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createEase<EaseSineIn>(action);
}

EaseSineIn* EaseSineIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineIn::reverse() const {
    return reverseAs<EaseSineOut>();
}

float EaseSineIn::easeTime(float t) const {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // Half-way through the time, 1 - cos(π/4) gives about 0.29 of the way.
    return 1 - std::cos(t * kHalfPi);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createEase<EaseSineOut>(action);
}

EaseSineOut* EaseSineOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseSineOut::reverse() const {
    return reverseAs<EaseSineIn>();
}

float EaseSineOut::easeTime(float t) const {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // Half-way through the time, sin(π/4) gives about 0.71 of the way.
    return std::sin(t * kHalfPi);
}

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createEase<EaseExponentialIn>(action);
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseExponentialIn::reverse() const {
    return reverseAs<EaseExponentialOut>();
}

float EaseExponentialIn::easeTime(float t) const {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // At t = 0.5 this is 2^-5, about 0.03; at t = 0 it would be 2^-10, hence the guard above.
    return std::exp2(10 * (t - 1));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createEase<EaseExponentialOut>(action);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseExponentialOut::reverse() const {
    return reverseAs<EaseExponentialIn>();
}

float EaseExponentialOut::easeTime(float t) const {
    if (t <= 0 || t >= 1) {
        return t;
    }
    // At t = 0.5 this is 1 - 2^-5, about 0.97; at t = 1 it would stop at about 0.999.
    return 1 - std::exp2(-10 * t);
}

}  // namespace engine
