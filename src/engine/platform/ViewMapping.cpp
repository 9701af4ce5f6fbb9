/*
 * Fits a fixed design area into a window and into its drawable, and turns pointer positions into
 * design coordinates. The constructor settles three usable sizes, and each later result is
 * computed from them on demand, so no cached rectangle can go stale.
 */
#include "engine/platform/ViewMapping.h"

#include <algorithm>

namespace engine {
namespace {

// The design area scaled to fit `area`, centred in it.
Rect fitted(const Size& area, const Size& design) {
    // The smaller ratio wins so that neither side overflows. A 960 x 540 design in 1920 x 1200 has
    // ratios 2 and 2.22: scale 2 gives a 1920 x 1080 view with bars of 60 above and below.
    float scale = std::min(area.width / design.width, area.height / design.height);
    float w = design.width * scale, h = design.height * scale;
    return Rect((area.width - w) / 2, (area.height - h) / 2, w, h);
}

}  // namespace

ViewMapping::ViewMapping(const Size& windowPoints, const Size& drawablePixels, const Size& design)
    : _window(windowPoints), _drawable(drawablePixels), _design(design) {
    // A window being created or minimised may report nothing: keep a usable shape.
    if (_design.width <= 0 || _design.height <= 0) {
        _design = Size(960, 540);
    }
    // The order matters: the window falls back to the already repaired design, then the drawable
    // to the repaired window, so no later division meets a zero size.
    if (_window.width <= 0 || _window.height <= 0) {
        _window = _design;
    }
    if (_drawable.width <= 0 || _drawable.height <= 0) {
        _drawable = _window;
    }
}

Rect ViewMapping::getViewInWindow() const {
    return fitted(_window, _design);
}

Rect ViewMapping::getViewport() const {
    return fitted(_drawable, _design);
}

float ViewMapping::pointsPerUnit() const {
    return getViewInWindow().size.width / _design.width;
}

Vec2 ViewMapping::windowToDesign(const Vec2& p) const {
    Rect view = getViewInWindow();
    float unitsPerPoint = 1 / pointsPerUnit();
    // Measuring y up from the view's bottom edge flips the axis. In 1920 x 1200 that edge is at 60
    // + 1080, so window point (960, 1140) becomes (480, 0).
    return Vec2((p.x - view.origin.x) * unitsPerPoint,
                (view.origin.y + view.size.height - p.y) * unitsPerPoint);
}

Vec2 ViewMapping::normalizedToDesign(float x, float y) const {
    return windowToDesign(Vec2(x * _window.width, y * _window.height));
}

bool ViewMapping::isOnView(const Vec2& p) const {
    Rect view = getViewInWindow();
    return p.x >= view.origin.x && p.x <= view.origin.x + view.size.width && p.y >= view.origin.y &&
           p.y <= view.origin.y + view.size.height;
}

float ViewMapping::getPixelsPerUnit() const {
    return getViewport().size.width / _design.width;
}

}  // namespace engine
