#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The batching every backend shares: consecutive quads on one texture, blend mode and
// filter are collected and handed to flushBatch() as one batch (one draw call in the SDL
// backends). A quad on another texture, blend mode or filter, and the end of the frame,
// close the batch.
//
// A backend that draws pixels gives its output (setOutput) at the start of each frame: the
// vertices are then mapped to pixels as they arrive (y down), and, while the renderer saves
// fill, quads wholly outside the output or fully transparent are left out, an opaque
// picture at full opacity is drawn without blending and a picture copied 1:1 at whole
// pixels is sampled nearest. Without an output the vertices stay in design units.
class BatchRenderer : public Renderer {
public:
    void beginFrame(const Color4B& clearColor) final;
    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) final;
    void endFrame() final;

    // Of the frame being drawn, or the last one once it has ended: quads drawn, batches,
    // and quads left out as transparent or outside.
    size_t getQuadCount() const { return _quadCount; }
    size_t getBatchCount() const { return _batchCount; }
    size_t getSkippedQuadCount() const { return _skippedCount; }
    unsigned long getFrameCount() const { return _frameCount; }

    // Sums the pixels every drawn quad covers (clipped to the output; a pixel drawn twice
    // counts twice): getFillPixels() / output pixels is the frame's "screens of fill".
    void setMeasuringFill(bool measuring) { _measuringFill = measuring; }
    double getFillPixels() const { return _fillPixels; }
    // The output in pixels; 0 x 0 when the backend gave none.
    int getOutputWidth() const { return _outputWidth; }
    int getOutputHeight() const { return _outputHeight; }

    // Whether a quad (pixel space, corners bl br tl tr) shows each texel of `texture` on
    // exactly one pixel: an axis-aligned rectangle at whole pixels whose texels are one
    // pixel wide and high (possibly mirrored or turned by a quarter).
    static bool isPixelExact(const Vertex quad[4], const Texture2D& texture);
    // The area of a quad (corners bl br tl tr) inside 0..width x 0..height.
    static double clippedArea(const Vertex quad[4], float width, float height);

protected:
    struct Batch {
        Texture2D* texture = nullptr;  // nullptr: the quads in their vertex colours
        BlendMode blend = BlendMode::Alpha;
        TextureFilter filter = TextureFilter::Linear;
        const Vertex* vertices = nullptr;  // 4 * quadCount corners, pixels (or design units)
        size_t quadCount = 0;
    };

    virtual void onBeginFrame(const Color4B& clearColor) = 0;
    virtual void flushBatch(const Batch& batch) = 0;
    virtual void onEndFrame() = 0;
    // Called from onBeginFrame by a backend that draws pixels: design units to pixels by
    // `pixelsPerUnit`, y flipped over the output's height.
    void setOutput(float pixelsPerUnit, int widthPixels, int heightPixels);

private:
    void flush();

    std::vector<Vertex> _vertices;  // the open batch in its first _vertexCount; grows only
    size_t _vertexCount = 0;
    RefPtr<Texture2D> _batchTexture;
    BlendMode _batchBlend = BlendMode::Alpha;
    TextureFilter _batchFilter = TextureFilter::Linear;
    float _scale = 1;  // pixels per design unit
    int _outputWidth = 0;
    int _outputHeight = 0;
    bool _mapsToPixels = false;
    bool _measuringFill = false;
    double _fillPixels = 0;
    size_t _quadCount = 0;
    size_t _batchCount = 0;
    size_t _skippedCount = 0;
    unsigned long _frameCount = 0;
};

}  // namespace engine
