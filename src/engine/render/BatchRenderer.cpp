#include "engine/render/BatchRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How far from a whole pixel (or texel) a corner may be and still count as on it.
constexpr float kPixelSlack = 1e-3f;
constexpr float kTexelSlack = 1e-2f;

bool near(float a, float b, float slack) {
    return std::fabs(a - b) <= slack;
}

bool isWhole(float v) {
    return near(v, std::round(v), kPixelSlack);
}

bool allAlpha(const Vertex quad[4], uint8_t alpha) {
    return quad[0].color.a == alpha && quad[1].color.a == alpha && quad[2].color.a == alpha &&
           quad[3].color.a == alpha;
}

// Wholly past one edge of the output (a quad is convex: one corner inside means it shows).
bool outside(const Vertex quad[4], float width, float height) {
    bool left = true, right = true, above = true, below = true;
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = quad[i].position;
        left = left && p.x <= 0;
        right = right && p.x >= width;
        above = above && p.y <= 0;
        below = below && p.y >= height;
    }
    return left || right || above || below;
}

}  // namespace

void BatchRenderer::setOutput(float pixelsPerUnit, int widthPixels, int heightPixels) {
    _scale = pixelsPerUnit;
    _outputWidth = widthPixels;
    _outputHeight = heightPixels;
    _mapsToPixels = true;
}

void BatchRenderer::beginFrame(const Color4B& clearColor) {
    _vertexCount = 0;
    _batchTexture.reset();
    _quadCount = 0;
    _batchCount = 0;
    _skippedCount = 0;
    _fillPixels = 0;
    onBeginFrame(clearColor);
}

void BatchRenderer::drawQuad(Texture2D* texture, const Vertex quad[4], BlendMode blend) {
    // The corners are written where the open batch goes on; they count once the quad is
    // taken (the buffer only grows, so nothing is made or cleared per quad).
    if (_vertices.size() < _vertexCount + 4) {
        _vertices.resize(std::max<size_t>(_vertices.size() * 2, 256));
    }
    Vertex* v = _vertices.data() + _vertexCount;
    if (_mapsToPixels) {
        const auto height = static_cast<float>(_outputHeight);
        for (int i = 0; i < 4; ++i) {
            v[i].position.x = quad[i].position.x * _scale;
            v[i].position.y = height - quad[i].position.y * _scale;
            v[i].color = quad[i].color;
            v[i].uv = quad[i].uv;
        }
    } else {
        std::copy(quad, quad + 4, v);
    }
    TextureFilter filter =
        texture && !texture->isAntiAliased() ? TextureFilter::Nearest : TextureFilter::Linear;
    if (isSavingFill()) {
        // Neither blend mode changes a pixel with a source of alpha 0.
        if (allAlpha(v, 0) || (_mapsToPixels && outside(v, static_cast<float>(_outputWidth),
                                                        static_cast<float>(_outputHeight)))) {
            ++_skippedCount;
            return;
        }
        if (blend == BlendMode::Alpha && allAlpha(v, 255) && (!texture || texture->isOpaque())) {
            blend = BlendMode::Opaque;
        }
        if (texture && filter == TextureFilter::Linear && isPixelExact(v, *texture)) {
            filter = TextureFilter::Nearest;
        }
    }
    if (_vertexCount > 0 &&
        (texture != _batchTexture.get() || blend != _batchBlend || filter != _batchFilter)) {
        // The batch so far goes out without this quad, which then opens the next one.
        flush();
        std::copy(v, v + 4, _vertices.data());
        v = _vertices.data();
    }
    if (_vertexCount == 0) {
        _batchTexture = texture;
        _batchBlend = blend;
        _batchFilter = filter;
    }
    _vertexCount += 4;
    ++_quadCount;
    if (_measuringFill) {
        _fillPixels += _mapsToPixels ? clippedArea(v, static_cast<float>(_outputWidth),
                                                   static_cast<float>(_outputHeight))
                                     : 0;
    }
}

void BatchRenderer::endFrame() {
    flush();
    _batchTexture.reset();
    ++_frameCount;
    onEndFrame();
}

void BatchRenderer::flush() {
    if (_vertexCount == 0) {
        return;
    }
    ++_batchCount;
    Batch batch;
    batch.texture = _batchTexture.get();
    batch.blend = _batchBlend;
    batch.filter = _batchFilter;
    batch.vertices = _vertices.data();
    batch.quadCount = _vertexCount / 4;
    flushBatch(batch);
    _vertexCount = 0;
}

bool BatchRenderer::isPixelExact(const Vertex quad[4], const Texture2D& texture) {
    const Vertex &bl = quad[0], &br = quad[1], &tl = quad[2], &tr = quad[3];
    // An axis-aligned rectangle at whole pixels.
    if (!near(bl.position.y, br.position.y, kPixelSlack) ||
        !near(tl.position.y, tr.position.y, kPixelSlack) ||
        !near(bl.position.x, tl.position.x, kPixelSlack) ||
        !near(br.position.x, tr.position.x, kPixelSlack) || !isWhole(bl.position.x) ||
        !isWhole(bl.position.y) || !isWhole(tr.position.x) || !isWhole(tr.position.y)) {
        return false;
    }
    const auto tw = static_cast<float>(texture.getPixelsWide());
    const auto th = static_cast<float>(texture.getPixelsHigh());
    // Texels crossed along the quad's bottom edge and up its left edge.
    float acrossU = (br.uv.x - bl.uv.x) * tw, acrossV = (br.uv.y - bl.uv.y) * th;
    float upU = (tl.uv.x - bl.uv.x) * tw, upV = (tl.uv.y - bl.uv.y) * th;
    float width = std::fabs(br.position.x - bl.position.x);
    float height = std::fabs(tl.position.y - bl.position.y);
    bool straight = near(acrossV, 0, kTexelSlack) && near(upU, 0, kTexelSlack) &&
                    near(std::fabs(acrossU), width, kTexelSlack) &&
                    near(std::fabs(upV), height, kTexelSlack);
    bool turned = near(acrossU, 0, kTexelSlack) && near(upV, 0, kTexelSlack) &&
                  near(std::fabs(acrossV), width, kTexelSlack) &&
                  near(std::fabs(upU), height, kTexelSlack);
    if (!straight && !turned) {
        return false;
    }
    // The fourth corner follows the others, and the corners sit on texel edges.
    return near((tr.uv.x - tl.uv.x - br.uv.x + bl.uv.x) * tw, 0, kTexelSlack) &&
           near((tr.uv.y - tl.uv.y - br.uv.y + bl.uv.y) * th, 0, kTexelSlack) &&
           near(bl.uv.x * tw, std::round(bl.uv.x * tw), kTexelSlack) &&
           near(bl.uv.y * th, std::round(bl.uv.y * th), kTexelSlack);
}

double BatchRenderer::clippedArea(const Vertex quad[4], float width, float height) {
    // The quad as a polygon (bl br tr tl), cut by each edge of the output in turn.
    struct P {
        double x, y;
    };
    P poly[12];
    P next[12];
    int count = 4;
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        poly[i] = {quad[order[i]].position.x, quad[order[i]].position.y};
    }
    // Signed distance inside each edge: x, width - x, y, height - y.
    auto inside = [&](int edge, const P& p) {
        switch (edge) {
            case 0:
                return p.x;
            case 1:
                return width - p.x;
            case 2:
                return p.y;
            default:
                return height - p.y;
        }
    };
    for (int edge = 0; edge < 4 && count > 0; ++edge) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const P& a = poly[i];
            const P& b = poly[(i + 1) % count];
            double da = inside(edge, a), db = inside(edge, b);
            if (da >= 0) {
                next[kept++] = a;
            }
            if ((da >= 0) != (db >= 0)) {
                double t = da / (da - db);
                next[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        count = kept;
        for (int i = 0; i < count; ++i) {
            poly[i] = next[i];
        }
    }
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const P& a = poly[i];
        const P& b = poly[(i + 1) % count];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace engine
