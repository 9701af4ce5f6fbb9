#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// How the design resolution sits in a window: the whole design area, scaled by the same
// factor both ways to the largest size that fits, centred, with bars (letterbox or
// pillarbox) where the window's shape differs from the design's. Nothing of the view is
// ever cut off, and the game always sees the design size as its visible size.
// Window points are what mouse events report (origin top-left, y down); drawable pixels
// are what the renderer draws into (more than the points on a HiDPI screen).
class ViewMapping {
public:
    ViewMapping() = default;
    ViewMapping(const Size& windowPoints, const Size& drawablePixels, const Size& design);

    const Size& getWindowSize() const { return _window; }
    const Size& getDrawableSize() const { return _drawable; }
    // Design units the view shows: the design size.
    const Size& getVisibleSize() const { return _design; }
    // The view inside the window, in window points (origin top-left).
    Rect getViewInWindow() const;
    // The view inside the drawable, in pixels (origin top-left).
    Rect getViewport() const;
    // A window point -> design point (origin bottom-left, y up); outside 0..design size
    // for a point on a bar.
    Vec2 windowToDesign(const Vec2& windowPoint) const;
    // A touch in window fractions 0..1 (as SDL reports fingers) -> design point.
    Vec2 normalizedToDesign(float x, float y) const;
    // True when the window point lies on the view, not on a bar.
    bool isOnView(const Vec2& windowPoint) const;
    // Drawable pixels per design unit.
    float getPixelsPerUnit() const;

private:
    float pointsPerUnit() const;

    Size _window{960, 540};
    Size _drawable{960, 540};
    Size _design{960, 540};
};

}  // namespace engine
