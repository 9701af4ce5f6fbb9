/*
 * Converts between a sprite frame's untrimmed local space and the pixels of its texture. The
 * constructor takes the frame's numbers once; makeQuad then cuts a requested part down to the
 * trimmed picture, scales the cut onto the destination and asks uvAt for each corner's texture
 * coordinates. A frame that cannot be drawn leaves the texture null, which isValid reports and
 * makeQuad refuses.
 */
#include "engine/scene/FrameGeometry.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

FrameGeometry::FrameGeometry(const SpriteFrame* frame) {
    if (!frame || !frame->getTexture() || frame->getRect().size.width <= 0 ||
        frame->getRect().size.height <= 0) {
        return;
    }
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    _size = frame->getOriginalSize();
    if (_size.width <= 0 || _size.height <= 0) {
        _size = _rect.size;
    }
    const Vec2& offset = frame->getOffset();
    // The picture is centred in the untrimmed size, then moved by the offset: 60x40 inside 100x80
    // with offset (5, -10) starts at (25, 10).
    _picture = Rect((_size.width - _rect.size.width) / 2 + offset.x,
                    (_size.height - _rect.size.height) / 2 + offset.y, _rect.size.width,
                    _rect.size.height);
    _textureWide = static_cast<float>(std::max(1, _texture->getPixelsWide()));
    _textureHigh = static_cast<float>(std::max(1, _texture->getPixelsHigh()));
}

// Flips y, since local y goes up while texture rows go down. For a rotated frame, a 60x40 picture
// stored at (200, 100) covers 40x60 texels: its top-left corner maps to (240, 100) and its
// bottom-right to (200, 160), before the division by the texture size.
Vec2 FrameGeometry::uvAt(const Vec2& local) const {
    // Distance from the picture's left and top edges, in pixels.
    float fromLeft = std::clamp(local.x - _picture.getMinX(), 0.0f, _picture.size.width);
    float fromTop = std::clamp(_picture.getMaxY() - local.y, 0.0f, _picture.size.height);
    if (_rotated) {
        // Stored turned clockwise: the picture's left edge runs along the top of its area in
        // the texture and its top edge along the area's right side.
        return Vec2((_rect.origin.x + _picture.size.height - fromTop) / _textureWide,
                    (_rect.origin.y + fromLeft) / _textureHigh);
    }
    return Vec2((_rect.origin.x + fromLeft) / _textureWide,
                (_rect.origin.y + fromTop) / _textureHigh);
}

bool FrameGeometry::makeQuad(const Rect& source, const Rect& dest, const AffineTransform& t,
                             const Color4B& color, Vertex quad[4]) const {
    if (!_texture || source.size.width <= 0 || source.size.height <= 0) {
        return false;
    }
    float x0 = std::max(source.getMinX(), _picture.getMinX());
    float x1 = std::min(source.getMaxX(), _picture.getMaxX());
    float y0 = std::max(source.getMinY(), _picture.getMinY());
    float y1 = std::min(source.getMaxY(), _picture.getMaxY());
    if (x1 <= x0 || y1 <= y0) {
        return false;
    }
    // The same cut, in proportion, on the destination.
    float sx = dest.size.width / source.size.width;
    // With a source x range of 0..100, a destination of 0..200 and a picture at 25..85, the factor
    // is 2 and the cut lands on 50..170.
    float sy = dest.size.height / source.size.height;
    float dx0 = dest.getMinX() + (x0 - source.getMinX()) * sx;
    float dx1 = dest.getMinX() + (x1 - source.getMinX()) * sx;
    float dy0 = dest.getMinY() + (y0 - source.getMinY()) * sy;
    float dy1 = dest.getMinY() + (y1 - source.getMinY()) * sy;
    // Both arrays run bottom-left, bottom-right, top-left, top-right; they must keep the same
    // order, as one gives the texels and the other the positions.
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    const Vec2 placed[4] = {{dx0, dy0}, {dx1, dy0}, {dx0, dy1}, {dx1, dy1}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = t.apply(placed[i]);
        quad[i].color = color;
        quad[i].uv = uvAt(local[i]);
    }
    return true;
}

}  // namespace engine
