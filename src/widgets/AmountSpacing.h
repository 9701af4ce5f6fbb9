#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class NumSprite;

// Keeps catch amounts that pop up close together readable. A new amount goes where it is
// meant to go unless it would cover an amount still shown on the same parent; then it moves
// up by its own height, one step at a time, at most three steps. Amounts are known by their
// tag, so other numbers on the same parent (a countdown, the level) are not in the way.
class AmountSpacing {
public:
    static constexpr int kAmountTag = 7301;
    static constexpr int kMaxSteps = 3;

    // Tags `amount` and sets its position: `position`, or the first step above it that is
    // clear of the amounts on `parent`. Its scale now is where its animation starts;
    // `largestScale` is the largest the animation gives it (its height at that scale is the
    // step).
    static void place(const engine::Node* parent, NumSprite* amount, const engine::Vec2& position,
                      float largestScale);
};
