#include "engine/platform/ViewMapping.h"

namespace engine {

ViewMapping::ViewMapping(const Size& windowPoints, const Size& drawablePixels, float designWidth)
    : _window(windowPoints), _drawable(drawablePixels), _designWidth(designWidth) {
    // A window being created or minimised may report nothing: keep a usable shape.
    if (_window.width <= 0 || _window.height <= 0) {
        _window = Size(960, 540);
    }
    if (_drawable.width <= 0 || _drawable.height <= 0) {
        _drawable = _window;
    }
    if (_designWidth <= 0) {
        _designWidth = 960;
    }
}

Size ViewMapping::getVisibleSize() const {
    return Size(_designWidth, _designWidth * _window.height / _window.width);
}

Vec2 ViewMapping::windowToDesign(const Vec2& p) const {
    float unitsPerPoint = _designWidth / _window.width;
    return Vec2(p.x * unitsPerPoint, (_window.height - p.y) * unitsPerPoint);
}

Vec2 ViewMapping::normalizedToDesign(float x, float y) const {
    return windowToDesign(Vec2(x * _window.width, y * _window.height));
}

float ViewMapping::getPixelsPerUnit() const {
    return _drawable.width / _designWidth;
}

}  // namespace engine
