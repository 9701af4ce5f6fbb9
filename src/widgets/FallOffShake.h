#pragma once

#include "widgets/Shake.h"

// A shake whose largest offset falls off linearly from the full strength at the start to
// nothing at the end. The award runs one on itself when it opens.
class FallOffShake : public Shake {
public:
    // The same strength (design units) on both axes.
    static FallOffShake* create(float duration, float strength);
    static FallOffShake* createWithStrength(float duration, float strengthX, float strengthY);

    void update(float t) override;
    FallOffShake* clone() const override;

private:
    FallOffShake() = default;
};
