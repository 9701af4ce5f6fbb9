/*
 * Records batches instead of drawing them. Each frame start empties the list and passes on a
 * positive output size set earlier; each flush appends a copy that owns its vertices, so 3 quads
 * keep 12.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::setOutputPixels(int width, int height, float pixelsPerUnit) {
    _width = width;
    _height = height;
    _pixelsPerUnit = pixelsPerUnit;
}

void NullRenderer::onBeginFrame(const Color4B& clearColor) {
    _batches.clear();
    _clearColor = clearColor;
    if (_width > 0 && _height > 0) {
        setOutput(_pixelsPerUnit, _width, _height);
    }
}

void NullRenderer::flushBatch(const BatchRenderer::Batch& batch) {
    Batch kept;
    kept.texture = batch.texture;
    kept.blend = batch.blend;
    kept.filter = batch.filter;
    kept.vertices.assign(batch.vertices, batch.vertices + batch.quadCount * 4);
    _batches.push_back(std::move(kept));
}

}  // namespace engine
