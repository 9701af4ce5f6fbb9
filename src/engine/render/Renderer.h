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
// (glows, light rays).
enum class BlendMode { Alpha, Additive };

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
};

}  // namespace engine
