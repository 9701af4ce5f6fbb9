#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// The batch buffer is handed to SDL as it is, so our vertex must be laid out as SDL's.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    _textureFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        // Prefer a plain 32-bit format the renderer lists; ARGB8888 is everyone's first.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BITSPERPIXEL(f) == 32 &&
                SDL_ISPIXELFORMAT_ALPHA(f)) {
                _textureFormat = f;
                break;
            }
        }
    }
    Texture2D::addObserver(this);
}

SdlRenderer::~SdlRenderer() {
    Texture2D::removeObserver(this);
    discardUploads();
}

int SdlRenderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderer::discardUploads() {
    for (auto& [texture, upload] : _uploads) {
        if (upload.handle) {
            SDL_DestroyTexture(upload.handle);
        }
    }
    _uploads.clear();
}

void SdlRenderer::textureDestroyed(const Texture2D* texture) {
    auto it = _uploads.find(texture);
    if (it != _uploads.end()) {
        if (it->second.handle) {
            SDL_DestroyTexture(it->second.handle);
        }
        _uploads.erase(it);
    }
}

SDL_Texture* SdlRenderer::uploadedCopy(Texture2D* texture) {
    Upload& upload = _uploads[texture];
    if (upload.handle && upload.version == texture->getVersion()) {
        return upload.handle;
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (upload.handle && (upload.width != w || upload.height != h)) {
        SDL_DestroyTexture(upload.handle);
        upload.handle = nullptr;
    }
    if (!upload.handle) {
        upload.handle =
            SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!upload.handle) {
            // Remember the failure for this version, so the log says it once.
            log("SdlRenderer: cannot make a %dx%d texture for %s (%s); it will not show", w, h,
                texture->getPath().empty() ? "a picture made in memory"
                                           : texture->getPath().c_str(),
                SDL_GetError());
            upload.version = texture->getVersion();
            return nullptr;
        }
        upload.width = w;
        upload.height = h;
    }
    _convertBuffer.resize(static_cast<size_t>(w) * h * 4);
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture->getPixels(), w * 4, _textureFormat,
                      _convertBuffer.data(), w * 4);
    SDL_UpdateTexture(upload.handle, nullptr, _convertBuffer.data(), w * 4);
    SDL_SetTextureScaleMode(upload.handle,
                            texture->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    upload.version = texture->getVersion();
    return upload.handle;
}

const int* SdlRenderer::indicesFor(size_t quadCount) {
    size_t have = _indices.size() / 6;
    if (have < quadCount) {
        _indices.reserve(quadCount * 6);
        for (size_t q = have; q < quadCount; ++q) {
            int base = static_cast<int>(q * 4);
            // bottom-left, bottom-right, top-left; top-left, bottom-right, top-right
            int corners[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
            _indices.insert(_indices.end(), corners, corners + 6);
        }
    }
    return _indices.data();
}

void SdlRenderer::onBeginFrame(const Color4B& clearColor) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    float viewWidth = static_cast<float>(w);
    float viewHeight = static_cast<float>(h);
    if (_viewport.size.width > 0 && _viewport.size.height > 0) {
        // Whole pixels for the clip; the scale keeps the exact width.
        SDL_Rect view{static_cast<int>(std::lround(_viewport.origin.x)),
                      static_cast<int>(std::lround(_viewport.origin.y)),
                      static_cast<int>(std::lround(_viewport.size.width)),
                      static_cast<int>(std::lround(_viewport.size.height))};
        SDL_RenderSetViewport(_renderer, &view);
        viewWidth = _viewport.size.width;
        viewHeight = static_cast<float>(view.h);
    }
    float designWidth = Director::getInstance()->getDesignResolutionSize().width;
    _scale = designWidth > 0 ? viewWidth / designWidth : 1.0f;
    _outputHeight = viewHeight;
}

void SdlRenderer::flushBatch(Texture2D* texture, BlendMode blend, const Vertex* vertices,
                             size_t quadCount) {
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = uploadedCopy(texture);
        if (!handle) {
            return;
        }
        SDL_SetTextureBlendMode(handle, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(blend));
    }
    size_t count = quadCount * 4;
    _pixelVertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        Vertex& out = _pixelVertices[i];
        out.position.x = vertices[i].position.x * _scale;
        out.position.y = _outputHeight - vertices[i].position.y * _scale;
        out.color = vertices[i].color;
        out.uv = vertices[i].uv;
    }
    const int* indices = indicesFor(quadCount);
    SDL_RenderGeometry(_renderer, handle,
                       reinterpret_cast<const SDL_Vertex*>(_pixelVertices.data()),
                       static_cast<int>(count), indices, static_cast<int>(quadCount * 6));
}

bool SdlRenderer::readPixels(Image& out) {
    // The read covers the viewport only: widen it to the whole frame for the read.
    SDL_Rect view;
    SDL_RenderGetViewport(_renderer, &view);
    SDL_RenderSetViewport(_renderer, nullptr);
    bool ok = readWholeFrame(out);
    SDL_RenderSetViewport(_renderer, &view);
    return ok;
}

bool SdlRenderer::readWholeFrame(Image& out) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        log("SdlRenderer: cannot read the frame (%s)", SDL_GetError());
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) !=
        0) {
        log("SdlRenderer: cannot read the frame (%s)", SDL_GetError());
        return false;
    }
    // What is on screen is opaque, whatever alpha the drawing left behind.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    out.assign(w, h, std::move(pixels));
    return true;
}

void SdlRenderer::requestScreenshot(const std::string& path) {
    _screenshotPath = path;
    _screenshotResult.reset();
}

std::optional<bool> SdlRenderer::takeScreenshotResult() {
    std::optional<bool> result = _screenshotResult;
    _screenshotResult.reset();
    return result;
}

void SdlRenderer::onEndFrame() {
    if (!_screenshotPath.empty()) {
        Image image;
        bool ok = readPixels(image) && image.savePng(_screenshotPath);
        if (ok) {
            log("SdlRenderer: screenshot written to %s", _screenshotPath.c_str());
        }
        _screenshotResult = ok;
        _screenshotPath.clear();
    }
    present();
}

void SdlRenderer::present() {
    SDL_RenderPresent(_renderer);
}

}  // namespace engine
