#pragma once

#include <vector>

#include "engine/render/BatchRenderer.h"

namespace engine {

// Draws nothing; counts quads and batches and keeps the last frame's batches so tests can
// look at what would have been drawn. Used by tests and by runs that need no picture.
class NullRenderer : public BatchRenderer {
public:
    struct Batch {
        const Texture2D* texture = nullptr;  // only for comparison: it may be gone
        BlendMode blend = BlendMode::Alpha;
        TextureFilter filter = TextureFilter::Linear;
        std::vector<Vertex> vertices;  // 4 a quad
    };

    // Batches of the last frame drawn (or of the one in progress), in drawing order.
    const std::vector<Batch>& getBatches() const { return _batches; }
    const Color4B& getClearColor() const { return _clearColor; }
    // Draws as a backend with an output of width x height pixels would: the vertices arrive
    // in pixels (y down) and, while saving fill, what lies outside is left out. 0 x 0 (the
    // default) keeps them in design units.
    void setOutputPixels(int width, int height, float pixelsPerUnit = 1);

protected:
    void onBeginFrame(const Color4B& clearColor) override;
    void flushBatch(const BatchRenderer::Batch& batch) override;
    void onEndFrame() override {}

private:
    std::vector<Batch> _batches;
    Color4B _clearColor;
    int _width = 0;
    int _height = 0;
    float _pixelsPerUnit = 1;
};

}  // namespace engine
