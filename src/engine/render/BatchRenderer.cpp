#include "engine/render/BatchRenderer.h"

namespace engine {

void BatchRenderer::beginFrame(const Color4B& clearColor) {
    _vertices.clear();
    _batchTexture.reset();
    _quadCount = 0;
    _batchCount = 0;
    onBeginFrame(clearColor);
}

void BatchRenderer::drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) {
    if (!_vertices.empty() && (texture != _batchTexture.get() || blend != _batchBlend)) {
        flush();
    }
    if (_vertices.empty()) {
        _batchTexture = texture;
        _batchBlend = blend;
    }
    _vertices.insert(_vertices.end(), quad, quad + 4);
    ++_quadCount;
}

void BatchRenderer::endFrame() {
    flush();
    _batchTexture.reset();
    ++_frameCount;
    onEndFrame();
}

void BatchRenderer::flush() {
    if (_vertices.empty()) {
        return;
    }
    ++_batchCount;
    flushBatch(_batchTexture.get(), _batchBlend, _vertices.data(), _vertices.size() / 4);
    _vertices.clear();
}

}  // namespace engine
