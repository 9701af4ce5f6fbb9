#include "widgets/FallOffShake.h"

#include "engine/base/Create.h"

FallOffShake* FallOffShake::create(float duration, float strength) {
    return createWithStrength(duration, strength, strength);
}

FallOffShake* FallOffShake::createWithStrength(float duration, float strengthX, float strengthY) {
    auto* action = new FallOffShake;
    return engine::finishCreate(action, action->initWithDuration(duration, strengthX, strengthY));
}

void FallOffShake::update(float t) {
    // The share of the duration still to run; t alone, so the shake also works in a sequence.
    float left = 1 - t;
    if (left < 0) {
        left = 0;
    }
    shakeBy(left);
}

FallOffShake* FallOffShake::clone() const {
    return createWithStrength(_duration, _strengthX, _strengthY);
}
