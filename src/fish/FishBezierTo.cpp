#include "fish/FishBezierTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "fish/Fish.h"

namespace {

// 180 / pi as the single-precision value it has always been turned with.
constexpr double kDegreesPerRadian = 57.295780181884766;

}  // namespace

FishBezierTo* FishBezierTo::create(float duration, const engine::BezierConfig& config) {
    auto* action = new FishBezierTo;
    return engine::finishCreate(action, action->initWithDuration(duration, config));
}

bool FishBezierTo::initWithDuration(float duration, const engine::BezierConfig& config) {
    return BezierTo::initWithDuration(duration, config);
}

void FishBezierTo::startWithTarget(engine::Node* target) {
    BezierTo::startWithTarget(target);
    _fish = dynamic_cast<Fish*>(target);
    if (!_fish && target) {
        engine::log("FishBezierTo: the target is not a fish; it moves without turning");
    }
}

bool FishBezierTo::needFlipX(double heading) const {
    if (!_fish || !_fish->isFlipType()) {
        return false;
    }
    const int degrees = static_cast<int>(heading * kDegreesPerRadian) % 360;
    return degrees >= -89 && degrees <= 90;
}

void FishBezierTo::update(float t) {
    if (_fish) {
        const engine::Vec2 last = _fish->getLastPosition();
        const engine::Vec2 now = _fish->getPosition();
        // A fish that has not moved since the last step has no heading: it keeps facing
        // the way it was (this is the first step of each stretch after the one before it
        // ended exactly on a frame, which would otherwise flash the fish round for a frame).
        if (now != last) {
            turnFish(std::atan2(now.y - last.y, now.x - last.x));
        }
        _fish->setLastPosition(now);
    }
    BezierTo::update(t);
}

void FishBezierTo::turnFish(float heading) {
    double rotation;
    if (needFlipX(heading)) {
        if (!_fish->isFlippedX()) {
            _fish->setFlippedX(true);
        }
        _fish->resetTelephoneFare(true);
        rotation = 360 - heading * kDegreesPerRadian;
    } else {
        _fish->setFlippedX(false);
        _fish->resetTelephoneFare(false);
        rotation = 180 - heading * kDegreesPerRadian;
    }
    _fish->setRotation(static_cast<float>(rotation));
}

FishBezierTo* FishBezierTo::clone() const {
    return create(_duration, _toConfig);
}

FishBezierTo* generateBezierPath(const engine::Vec2& /*start*/, const engine::Vec2& c1,
                                 const engine::Vec2& c2, const engine::Vec2& end, float duration) {
    engine::BezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = c1;
    config.controlPoint_2 = c2;
    return FishBezierTo::create(duration, config);
}
