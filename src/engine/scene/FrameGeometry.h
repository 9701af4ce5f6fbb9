#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Maps the untrimmed local space of a sprite frame (design units, origin bottom-left, y up,
// its original size) to its texture, so that any part of the picture can be drawn anywhere:
// nine-slice pictures, partly filled bars and grid-distorted backgrounds use it. Rotated and
// trimmed frames are handled; the frame must outlive the geometry.
class FrameGeometry {
public:
    explicit FrameGeometry(const SpriteFrame* frame);

    // A frame with a texture and a picture that is not empty.
    bool isValid() const { return _texture != nullptr; }
    Texture2D* getTexture() const { return _texture; }
    // The untrimmed size.
    const Size& getSize() const { return _size; }
    // Where the trimmed picture lies inside the untrimmed size.
    const Rect& getPictureRect() const { return _picture; }
    // Texture coordinates (0..1) of a local point; points outside the trimmed picture are
    // brought to its edge.
    Vec2 uvAt(const Vec2& local) const;
    // The quad that shows the part `source` of the picture (local space) stretched over
    // `dest` (the drawing node's space), under `transform`. Whatever of `source` lies outside
    // the trimmed picture is cut from both. False when nothing is left to draw.
    bool makeQuad(const Rect& source, const Rect& dest, const AffineTransform& transform,
                  const Color4B& color, Vertex quad[4]) const;

private:
    Texture2D* _texture = nullptr;
    Rect _rect;  // texture pixels, origin top-left; unrotated width and height
    bool _rotated = false;
    Size _size;
    Rect _picture;
    float _textureWide = 1;
    float _textureHigh = 1;
};

}  // namespace engine
