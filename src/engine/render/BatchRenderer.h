#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The batching every backend shares: consecutive quads on one texture and blend mode are
// collected and handed to flushBatch() as one batch (one draw call in the SDL backends).
// A quad on another texture or blend mode, and the end of the frame, close the batch.
class BatchRenderer : public Renderer {
public:
    void beginFrame(const Color4B& clearColor) final;
    void drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) final;
    void endFrame() final;

    // Of the frame being drawn, or the last one once it has ended.
    size_t getQuadCount() const { return _quadCount; }
    size_t getBatchCount() const { return _batchCount; }
    unsigned long getFrameCount() const { return _frameCount; }

protected:
    virtual void onBeginFrame(const Color4B& clearColor) = 0;
    // `vertices` holds 4 * quadCount corners (quad order as in drawQuad), in design units.
    virtual void flushBatch(Texture2D* texture, BlendMode blend, const Vertex* vertices,
                            size_t quadCount) = 0;
    virtual void onEndFrame() = 0;

private:
    void flush();

    std::vector<Vertex> _vertices;  // the open batch
    RefPtr<Texture2D> _batchTexture;
    BlendMode _batchBlend = BlendMode::Alpha;
    size_t _quadCount = 0;
    size_t _batchCount = 0;
    unsigned long _frameCount = 0;
};

}  // namespace engine
