#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::onBeginFrame(const Color4B& clearColor) {
    _batches.clear();
    _clearColor = clearColor;
}

void NullRenderer::flushBatch(Texture2D* texture, BlendMode blend, const Vertex* vertices,
                              size_t quadCount) {
    Batch batch;
    batch.texture = texture;
    batch.blend = blend;
    batch.vertices.assign(vertices, vertices + quadCount * 4);
    _batches.push_back(std::move(batch));
}

}  // namespace engine
