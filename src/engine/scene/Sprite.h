#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class NodeGrid;
class SpriteFrame;
class Texture2D;

// A node that shows a picture: a whole texture, a rectangle of one, or a sprite frame of an
// atlas. Its content size is the picture's (untrimmed) size; it draws one quad with its
// world transform, its displayed colour (a tint) and opacity. A sprite without a texture
// (a missing file) draws nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    // A file found on the search paths through the texture cache. A missing file gives a
    // sprite that draws nothing (the cache logs the name once).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache by name; an unknown name gives a sprite that draws
    // nothing (the cache logs the name).
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // --- picture ---
    // Keeps the rectangle, except that a sprite that had no picture takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    // The whole of a file's texture.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return _texture.get(); }
    // Texture pixels, origin top-left; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Shows the frame: its texture, rectangle, rotation, offset and untrimmed size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // The cache's frame of that name; an unknown name leaves the picture as it was.
    void setSpriteFrame(const std::string& frameName);
    // The frame last set, or one made from what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Where the trimmed picture's bottom-left sits inside the content size.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    // --- look ---
    // Mirrors the picture (not the children) left-right / top-bottom.
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return _flippedY; }
    void setBlendMode(BlendMode blend) { _blend = blend; }
    BlendMode getBlendMode() const { return _blend; }

    // The quad this sprite draws under `transform`: corners bottom-left, bottom-right,
    // top-left, top-right, with texture coordinates and the displayed colour and opacity.
    // False when there is nothing to draw (no texture, empty rectangle).
    bool computeQuad(const AffineTransform& transform, Vertex quad[4]) const;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // The grid node that draws this sprite bent (NodeGrid::setTarget sets it); while the
    // renderer saves fill, the sprite leaves out what the grid covers.
    void setCoveringGrid(const NodeGrid* grid) { _coveringGrid = grid; }
    const NodeGrid* getCoveringGrid() const { return _coveringGrid; }

protected:
    Sprite() = default;
    ~Sprite() override;

    // Recomputes the local corners and texture coordinates after a change of picture.
    void updateQuadGeometry();
    // Draws the picture but for the part `covered` (local space) of it.
    void drawAround(Renderer* renderer, const AffineTransform& transform, const Rect& covered);

    RefPtr<Texture2D> _texture;
    mutable RefPtr<SpriteFrame> _spriteFrame;
    Rect _rect;                 // texture pixels, top-left origin; unrotated width/height
    bool _rectRotated = false;  // stored turned 90 degrees clockwise in the texture
    Vec2 _unflippedOffset;      // the frame's centre offset, y up
    Vec2 _offsetPosition;       // bottom-left of the drawn picture inside the content size
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Alpha;

private:
    Vec2 _corners[4];  // local corners, bl br tl tr
    Vec2 _uvs[4];
    int _uvTextureWide = 0;  // texture size the uvs were made for
    int _uvTextureHigh = 0;
    const NodeGrid* _coveringGrid = nullptr;  // it holds this sprite, and unsets itself
};

}  // namespace engine
