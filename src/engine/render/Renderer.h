#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

// One corner of a textured quad: position in design units, colour, texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

// Alpha: straight-alpha blending; Additive: source times its alpha added to what is there
// (glows, light rays); Opaque: the source replaces what is there (the renderer draws an
// opaque picture at full opacity so, whatever it was asked for).
enum class BlendMode { Alpha, Additive, Opaque };

// How a texture is sampled: Linear where it is scaled, turned or between pixels; Nearest
// where each pixel shows one texel (and for pictures that ask for it).
enum class TextureFilter { Linear, Nearest };

// Where a frame is drawn. The Director calls beginFrame(), visits the running scene (nodes
// emit quads) and calls endFrame(). Backends: the SDL window, an offscreen surface, and a
// counting null backend for tests.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // Corners in the order bottom-left, bottom-right, top-left, top-right.
    // A null texture draws the quad in its vertex colours.
    virtual void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) = 0;
    virtual void endFrame() = 0;

    // Whether the renderer leaves out what the picture does not need: quads that are fully
    // transparent or outside the output, the parts of a picture that a grid node's opaque
    // copy covers, blending for opaque pictures, smooth sampling where a picture is copied
    // 1:1. The picture looks the same either way. Off, everything is drawn as asked (a
    // reference for comparisons).
    void setSavingFill(bool saving) { _savingFill = saving; }
    bool isSavingFill() const { return _savingFill; }

private:
    bool _savingFill = false;
};

}  // namespace engine
