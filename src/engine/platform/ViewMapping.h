#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// The fixed-width rule between a window and the design resolution: the design width
// always spans the window's width and the visible height follows the window's shape.
// Window points are what mouse events report (origin top-left, y down); drawable pixels
// are what the renderer draws into (more than the points on a HiDPI screen).
class ViewMapping {
public:
    ViewMapping() = default;
    ViewMapping(const Size& windowPoints, const Size& drawablePixels, float designWidth);

    const Size& getWindowSize() const { return _window; }
    const Size& getDrawableSize() const { return _drawable; }
    // Design units the window shows: the design width by the height its shape gives.
    Size getVisibleSize() const;
    // A window point -> design point (origin bottom-left, y up).
    Vec2 windowToDesign(const Vec2& windowPoint) const;
    // A touch in window fractions 0..1 (as SDL reports fingers) -> design point.
    Vec2 normalizedToDesign(float x, float y) const;
    // Drawable pixels per design unit.
    float getPixelsPerUnit() const;

private:
    Size _window{960, 540};
    Size _drawable{960, 540};
    float _designWidth = 960;
};

}  // namespace engine
