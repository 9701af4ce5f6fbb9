#pragma once

#include "engine/base/Geometry.h"

class Fish;

// Where a formation fish waits before its turn; as its last position it means that the fish
// has not yet been on its figure.
inline constexpr engine::Vec2 kFormationWaitingPoint{-500, -500};

// The first part of every step of the figure actions: turns the fish (pictures face left)
// along the line from its last position to where it is, unless it has not yet been on its
// figure, and makes where it is its last position. Returns whether the fish had been on its
// figure. Nothing for a missing fish.
bool faceAlongFormation(Fish* fish);
