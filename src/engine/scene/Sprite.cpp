/*
 * Turns a texture, a rectangle of it or a sprite frame into one textured quad. The ways of setting
 * a picture store the texture, rectangle and offset, then end in updateQuadGeometry, which caches
 * local corners and texture coordinates; drawing only transforms and colours those cached values.
 * Whoever changes the rectangle, offset, content size, flips or texture must therefore do so
 * before that call. While a grid covers the sprite and the renderer saves fill, the quad is
 * replaced by up to four strips around the covered part.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Create.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Sprite* Sprite::create() {
    auto* s = new Sprite;
    return finishCreate(s, s->init());
}

Sprite* Sprite::create(const std::string& filename) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithFile(filename));
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithFile(filename, rect));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithTexture(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite;
    return finishCreate(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// Defined here, where SpriteFrame is a complete type, because the header only forward-declares it
// and the RefPtr member has to release it.
Sprite::~Sprite() = default;

bool Sprite::init() {
    return initWithTexture(nullptr, Rect::kZero, false);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        return init();  // drawn as nothing; the cache has said which file is missing
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // Without a texture the requested rectangle is dropped too, so the content size becomes zero.
    return initWithTexture(texture, texture ? rect : Rect::kZero, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect = texture ? Rect(Vec2::kZero, texture->getContentSize()) : Rect::kZero;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::kAnchorMiddle);
    _texture = texture;
    _unflippedOffset = Vec2::kZero;
    // The offset is cleared before this call because the call computes the corners from it.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Sets up an empty sprite first, so a null frame still gives a usable node and true is
    // returned.
    if (!initWithTexture(nullptr, Rect::kZero, false)) {
        return false;
    }
    if (frame) {
        setSpriteFrame(frame);
    }
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Has to be read before _texture is overwritten. A sprite whose texture was set to null counts
    // as having no picture, so the next texture is shown whole.
    bool hadPicture = _texture && _rect.size.width > 0 && _rect.size.height > 0;
    _texture = texture;
    // The old frame names the old texture; getSpriteFrame makes a new one when asked.
    _spriteFrame.reset();
    if (texture && !hadPicture) {
        setTextureRect(Rect(Vec2::kZero, texture->getContentSize()));
    } else {
        // The rectangle stays, but texture coordinates are fractions of the texture's size and
        // must be worked out again for the new one.
        updateQuadGeometry();
    }
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    _texture = texture;
    _spriteFrame.reset();
    // The trim offset of an earlier frame has no meaning for a whole texture and would shift it.
    _unflippedOffset = Vec2::kZero;
    setTextureRect(texture ? Rect(Vec2::kZero, texture->getContentSize()) : Rect::kZero);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // Comes before the geometry update, which centres the rectangle in the content size.
    setContentSize(untrimmedSize);
    updateQuadGeometry();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    _spriteFrame = frame;
    _texture = frame->getTexture();
    _unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The stored frame is reused while it still matches what is shown; otherwise one is built from
    // the current state. The sprite holds the reference to it, and a later change of picture can
    // release it.
    if (!_spriteFrame || !isFrameDisplayed(_spriteFrame.get())) {
        _spriteFrame = SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated,
                                                      _unflippedOffset, _contentSize);
    }
    return _spriteFrame.get();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Textures are compared by pointer, so another texture with equal pixels does not match.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX != flipped) {
        _flippedX = flipped;
        updateQuadGeometry();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY != flipped) {
        _flippedY = flipped;
        updateQuadGeometry();
    }
}

void Sprite::updateQuadGeometry() {
    float w = _rect.size.width, h = _rect.size.height;
    // Mirroring happens about the middle of the content size, so the offset from that middle
    // changes sign.
    Vec2 offset(_flippedX ? -_unflippedOffset.x : _unflippedOffset.x,
                _flippedY ? -_unflippedOffset.y : _unflippedOffset.y);
    // With a content size of 100 x 80, a 60 x 40 rectangle and offset (10, -5), the picture starts
    // at (30, 15); flipped in x it starts at (10, 15).
    _offsetPosition =
        Vec2(offset.x + (_contentSize.width - w) / 2, offset.y + (_contentSize.height - h) / 2);
    float x0 = _offsetPosition.x, y0 = _offsetPosition.y;
    _corners[0] = Vec2(x0, y0);
    _corners[1] = Vec2(x0 + w, y0);
    _corners[2] = Vec2(x0, y0 + h);
    _corners[3] = Vec2(x0 + w, y0 + h);

    _uvTextureWide = _texture ? _texture->getPixelsWide() : 0;
    _uvTextureHigh = _texture ? _texture->getPixelsHigh() : 0;
    // The corners are already up to date here. If the texture gains a size later, computeQuad
    // notices the difference from the stored size and calls this again.
    if (_uvTextureWide <= 0 || _uvTextureHigh <= 0) {
        return;
    }
    auto tw = static_cast<float>(_uvTextureWide), th = static_cast<float>(_uvTextureHigh);
    // A rotated frame covers h x w pixels of the texture, turned clockwise: the picture's
    // left edge runs along the top of that area.
    float left = _rect.origin.x / tw;
    // For a 256 x 256 texture and a 32 x 64 rectangle at (64, 32), a rotated frame spans u 0.25 to
    // 0.5 and v 0.125 to 0.25; unrotated, both u and v end at 0.375.
    float right = (_rect.origin.x + (_rectRotated ? h : w)) / tw;
    float top = _rect.origin.y / th;
    float bottom = (_rect.origin.y + (_rectRotated ? w : h)) / th;
    if (_rectRotated) {
        // The picture's bottom-left corner lies at the top-left of the area, and its top-left
        // corner at the area's top-right.
        _uvs[0] = Vec2(left, top);
        _uvs[1] = Vec2(left, bottom);
        _uvs[2] = Vec2(right, top);
        _uvs[3] = Vec2(right, bottom);
    } else {
        // v grows downwards in the texture while y grows upwards in the node, so the lower corners
        // take the larger v.
        _uvs[0] = Vec2(left, bottom);
        _uvs[1] = Vec2(right, bottom);
        _uvs[2] = Vec2(left, top);
        _uvs[3] = Vec2(right, top);
    }
    // Flips swap coordinates between corners after the rotation is resolved, so they follow the
    // picture's own axes for rotated frames as well.
    if (_flippedX) {
        std::swap(_uvs[0], _uvs[1]);
        std::swap(_uvs[2], _uvs[3]);
    }
    if (_flippedY) {
        std::swap(_uvs[0], _uvs[2]);
        std::swap(_uvs[1], _uvs[3]);
    }
}

bool Sprite::computeQuad(const AffineTransform& t, Vertex quad[4]) const {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) {
        return false;
    }
    if (_texture->getPixelsWide() != _uvTextureWide ||
        _texture->getPixelsHigh() != _uvTextureHigh) {
        // The texture was re-made at another size: texture coordinates follow.
        const_cast<Sprite*>(this)->updateQuadGeometry();
    }
    Color4B color(_displayedColor, _displayedOpacity);
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = _corners[i];
        quad[i].position = Vec2(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
        quad[i].color = color;
        quad[i].uv = _uvs[i];
    }
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    Vertex quad[4];
    // Needed even when strips are drawn instead: it refreshes outdated texture coordinates and
    // turns away empty rectangles, by whose width and height drawAround divides.
    if (!computeQuad(transform, quad)) {
        return;
    }
    Rect covered;
    if (_coveringGrid && renderer->isSavingFill() && _coveringGrid->coveredPartOfTarget(covered)) {
        drawAround(renderer, transform, covered);
        return;
    }
    renderer->drawQuad(_texture.get(), quad, _blend);
}

void Sprite::drawAround(Renderer* renderer, const AffineTransform& t, const Rect& covered) {
    // Left open: the picture's edges outside the covered rectangle, which is first pulled in
    // by a margin so that no pixel on its border is missed (the grid paints over the overlap)
    // and then to whole texels, so that each strip copies its part of the picture exactly.
    constexpr float kMargin = 2;
    const float x0 = _corners[0].x, y0 = _corners[0].y, x3 = _corners[3].x, y3 = _corners[3].y;
    const float w = x3 - x0, h = y3 - y0;
    // Rounds the distance from the picture's own edge, not the coordinate itself, since the
    // picture may start at a fraction. With x0 = 10.5, an edge at 35.2 is 24.7 texels in; rounded
    // up to 25 it lands on 35.5.
    auto inward = [](float edge, float origin, bool up) {
        float texels = edge - origin;
        return origin + (up ? std::ceil(texels) : std::floor(texels));
    };
    const float left = std::clamp(inward(covered.getMinX() + kMargin, x0, true), x0, x3);
    // Using left as the lower bound keeps the hole from turning inside out when the covered part
    // is narrower than the two margins. The hole then has no width and the side strips meet, so
    // nothing is left out.
    const float right = std::clamp(inward(covered.getMaxX() - kMargin, x0, false), left, x3);
    const float bottom = std::clamp(inward(covered.getMinY() + kMargin, y0, true), y0, y3);
    const float top = std::clamp(inward(covered.getMaxY() - kMargin, y0, false), bottom, y3);
    // The strips do not overlap, which would blend a translucent picture twice. For a 100 x 100
    // picture at the origin covered from (20, 30) to (60, 70), the hole runs from (22, 32) to (58,
    // 68), leaving strips of 100 x 32, 100 x 32, 22 x 36 and 42 x 36.
    const Rect strips[4] = {Rect(x0, y0, w, bottom - y0), Rect(x0, top, w, y3 - top),
                            Rect(x0, bottom, left - x0, top - bottom),
                            Rect(right, bottom, x3 - right, top - bottom)};
    const Color4B color(_displayedColor, _displayedOpacity);
    // Texture coordinates vary linearly over the picture (whatever its turn or mirroring).
    auto corner = [&](float x, float y) {
        Vertex v;
        float fx = (x - x0) / w, fy = (y - y0) / h;
        v.position = t.apply(Vec2(x, y));
        v.color = color;
        v.uv = _uvs[0] + (_uvs[1] - _uvs[0]) * fx + (_uvs[2] - _uvs[0]) * fy;
        return v;
    };
    for (const Rect& r : strips) {
        // A strip is empty where the hole reaches that edge of the picture.
        if (r.size.width <= 0 || r.size.height <= 0) {
            continue;
        }
        Vertex quad[4] = {corner(r.getMinX(), r.getMinY()), corner(r.getMaxX(), r.getMinY()),
                          corner(r.getMinX(), r.getMaxY()), corner(r.getMaxX(), r.getMaxY())};
        renderer->drawQuad(_texture.get(), quad, _blend);
    }
}

}  // namespace engine
