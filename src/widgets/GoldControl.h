#pragma once

#include "engine/scene/Sprite.h"

// The gold-stack display beside the coin counter. It sits on the digit atlas with the blank
// picture "nub_X.png" and shows no stacks: the play scene makes one, places it at
// (visible width / 7, visible height / 17) in its coin batch, and nothing ever fills it.
class GoldControl : public engine::Sprite {
public:
    static GoldControl* create();
    bool init() override;

private:
    GoldControl() = default;
};
