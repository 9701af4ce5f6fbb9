#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// A point with whole-number coordinates that can sit in an engine object list: the corners
// of a screen-bounce line are handed over as a list of these.
class OPoint : public engine::Ref {
public:
    OPoint() = default;
    OPoint(int x, int y) : _x(x), _y(y) {}
    // Both coordinates cut toward zero.
    explicit OPoint(const engine::Vec2& point)
        : _x(static_cast<int>(point.x)), _y(static_cast<int>(point.y)) {}

    // An autoreleased point.
    static OPoint* create(const engine::Vec2& point);

    int getX() const { return _x; }
    int getY() const { return _y; }
    engine::Vec2 toVec2() const {
        return engine::Vec2(static_cast<float>(_x), static_cast<float>(_y));
    }

private:
    int _x = 0;
    int _y = 0;
};
