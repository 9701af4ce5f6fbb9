#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

// A straight move by a vector that first puts its target at a given point: on its first
// step the target jumps to `from`, then moves from there by t x delta, wherever it was when
// the action started. The scatter formation's fish wait out of sight and appear at the
// centre this way.
class MoveFromBy : public engine::MoveBy {
public:
    static MoveFromBy* create(float duration, const engine::Vec2& from, const engine::Vec2& delta);
    bool initWithDuration(float duration, const engine::Vec2& from, const engine::Vec2& delta);

    void update(float t) override;
    MoveFromBy* clone() const override;

private:
    MoveFromBy() = default;

    engine::Vec2 _from;
    bool _started = false;  // the target has been put at _from
};
