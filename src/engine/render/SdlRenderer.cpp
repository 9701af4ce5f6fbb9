/*
 * Turns finished batches into SDL_RenderGeometry calls and keeps an SDL texture for each engine
 * texture in a map keyed by its address. A frame starts by clearing the output and setting the
 * viewport and scale; each textured batch then finds or refreshes its upload; the end of the frame
 * drops stale uploads, writes a requested screenshot and presents. Uploads are compared by version
 * number, so a changed texture is copied again on its next use. The texture observer calls keep
 * the map in step with textures that become ready or go away.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// The batch buffer is handed to SDL as it is, so our vertex must be laid out as SDL's.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
// Equal sizes would still allow swapped members, so the offsets are checked as well.
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

// An upload in another pixel format than ours is converted this many bytes at a time.
constexpr size_t kConvertBandBytes = 256 * 1024;

SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

SDL_ScaleMode sdlScaleMode(TextureFilter filter) {
    return filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : _renderer(renderer) {
    // This format stays when the renderer is null, gives no information or lists nothing suitable.
    _textureFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
        // Our own RGBA when the renderer takes it (no conversion at all), else the first plain
        // 32-bit format with alpha it lists (ARGB8888 for most).
        Uint32 chosen = 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            Uint32 f = info.texture_formats[i];
            if (f == SDL_PIXELFORMAT_RGBA32) {
                chosen = f;
                break;
            }
            // The first match is kept, yet the loop runs on, because RGBA32 may come later in the
            // list and then takes its place.
            if (!chosen && !SDL_ISPIXELFORMAT_FOURCC(f) && SDL_BITSPERPIXEL(f) == 32 &&
                SDL_ISPIXELFORMAT_ALPHA(f)) {
                chosen = f;
            }
        }
        if (chosen) {
            _textureFormat = chosen;
        }
    }
    setSavingFill(true);
    Texture2D::addObserver(this);
}

SdlRenderer::~SdlRenderer() {
    // Unregistering comes first, so that no texture callback reaches the map once it is being
    // emptied. The SDL renderer must still be alive for the uploads left in the map, as destroying
    // it frees its textures too.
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

// The map is keyed by address, so the entry must go with the texture: a new texture at the same
// address could otherwise be taken for the old one and get its upload.
void SdlRenderer::textureDestroyed(const Texture2D* texture) {
    auto it = _uploads.find(texture);
    if (it != _uploads.end()) {
        if (it->second.handle) {
            SDL_DestroyTexture(it->second.handle);
        }
        _uploads.erase(it);
    }
}

void SdlRenderer::textureReady(Texture2D* texture) {
    uploadedCopy(texture);
}

// Gives the upload for the texture's current version, copying the pixels only when the stored
// version differs. A fresh entry has version 0 and no handle, so a texture's version has to be
// other than 0 for its first upload to happen.
SDL_Texture* SdlRenderer::uploadedCopy(Texture2D* texture) {
    Upload& upload = _uploads[texture];
    if (upload.version == texture->getVersion()) {
        return upload.handle;  // nullptr: this version could not be uploaded, said once
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const char* name =
        texture->getPath().empty() ? "a picture made in memory" : texture->getPath().c_str();
    // An SDL texture cannot change its size, so a new size needs a new handle; at the same size
    // the handle stays and only its pixels are replaced.
    if (upload.handle && (upload.width != w || upload.height != h)) {
        SDL_DestroyTexture(upload.handle);
        upload.handle = nullptr;
    }
    // Remember a failure for this version, so the log says it once.
    upload.version = texture->getVersion();
    if (!upload.handle) {
        upload.handle =
            SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!upload.handle) {
            log("SdlRenderer: cannot make a %dx%d texture for %s (%s); it will not show", w, h,
                name, SDL_GetError());
            return nullptr;
        }
        upload.width = w;
        upload.height = h;
        // The mode is set on the handle and noted in the entry together, as useFilter() trusts the
        // note and skips the call when it matches.
        SDL_SetTextureScaleMode(upload.handle, sdlScaleMode(TextureFilter::Linear));
        upload.filter = TextureFilter::Linear;
    }
    // The version is already stored at this point, so after a failed copy later calls return
    // nullptr without trying again until the version changes or the entry is removed.
    if (!copyPixels(texture, upload.handle)) {
        SDL_DestroyTexture(upload.handle);
        upload.handle = nullptr;
        return nullptr;
    }
    // A new version counts as undrawn again. When the upload happens during a flush, flushBatch()
    // sets the flag right afterwards; one made by textureReady() waits for its first draw.
    upload.drawn = false;
    upload.uploadedAt = getFrameCount();
    // The file keeps what this copy was made from.
    texture->releasePixels();
    return upload.handle;
}

bool SdlRenderer::copyPixels(Texture2D* texture, SDL_Texture* handle) {
    if (!texture->hasPixels() && !texture->reloadPixels()) {
        return false;  // the texture has said why
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const uint8_t* pixels = texture->getPixels();
    const int pitch = w * 4;
    if (_textureFormat == SDL_PIXELFORMAT_RGBA32) {
        return SDL_UpdateTexture(handle, nullptr, pixels, pitch) == 0;
    }
    // A picture 1024 pixels wide has a pitch of 4096, so a band is 262144 / 4096 = 64 rows; at a
    // height of 100 the passes take 64 and 36. The clamp gives one row when a single row exceeds
    // the band size. Width and height must be positive, as the pitch is a divisor and the height
    // is the upper limit.
    const int band = std::clamp(static_cast<int>(kConvertBandBytes / pitch), 1, h);
    _convertBuffer.resize(static_cast<size_t>(band) * pitch);
    for (int y = 0; y < h; y += band) {
        SDL_Rect rows{0, y, w, std::min(band, h - y)};
        if (SDL_ConvertPixels(w, rows.h, SDL_PIXELFORMAT_RGBA32,
                              pixels + static_cast<size_t>(y) * pitch, pitch, _textureFormat,
                              _convertBuffer.data(), pitch) != 0 ||
            SDL_UpdateTexture(handle, &rows, _convertBuffer.data(), pitch) != 0) {
            log("SdlRenderer: cannot upload %s (%s); it will not show",
                texture->getPath().empty() ? "a picture made in memory"
                                           : texture->getPath().c_str(),
                SDL_GetError());
            return false;
        }
    }
    return true;
}

void SdlRenderer::useFilter(Upload& upload, TextureFilter filter) {
    if (upload.filter == filter) {
        return;
    }
    // SDL sets the scale mode on the texture at once, not per queued draw: what was queued
    // with the old mode goes out first.
    SDL_RenderFlush(_renderer);
    SDL_SetTextureScaleMode(upload.handle, sdlScaleMode(filter));
    upload.filter = filter;
}

// The list only grows and serves batches of any size, because quad q uses vertices 4q to 4q + 3
// wherever it is drawn: quad 1 adds 4 5 6 6 5 7. The returned pointer holds until a larger batch
// makes the list grow.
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
    // The last frame's viewport is still set in the renderer; when _viewport is empty, this reset
    // is what gives the whole output back.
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
    // The batches come in pixels of the view (SDL_RenderGeometry draws relative to it).
    float designWidth = Director::getInstance()->getDesignResolutionSize().width;
    // A single scale is passed, taken from the width: a view 1920 pixels wide for a design width
    // of 960 gives 2 pixels a unit. A design width of 0 falls back to 1 instead of dividing by it.
    setOutput(designWidth > 0 ? viewWidth / designWidth : 1.0f,
              static_cast<int>(std::lround(viewWidth)), static_cast<int>(viewHeight));
}

void SdlRenderer::flushBatch(const Batch& batch) {
    SDL_Texture* handle = nullptr;
    if (batch.texture) {
        handle = uploadedCopy(batch.texture);
        // The batch is skipped, because SDL would take a null handle as no texture and paint the
        // quads in their plain vertex colours.
        if (!handle) {
            return;
        }
        Upload& upload = _uploads[batch.texture];
        upload.drawn = true;
        useFilter(upload, batch.filter);
        // SDL stores the blend mode with each queued draw, unlike the scale mode, so changing it
        // needs no flush.
        SDL_SetTextureBlendMode(handle, sdlBlend(batch.blend));
    } else {
        // Without a texture, SDL_RenderGeometry takes the blend mode from the renderer's draw
        // state.
        SDL_SetRenderDrawBlendMode(_renderer, sdlBlend(batch.blend));
    }
    const int* indices = indicesFor(batch.quadCount);
    SDL_RenderGeometry(_renderer, handle, reinterpret_cast<const SDL_Vertex*>(batch.vertices),
                       static_cast<int>(batch.quadCount * 4), indices,
                       static_cast<int>(batch.quadCount * 6));
}

bool SdlRenderer::readPixels(Image& out) {
    // The read covers the viewport only: widen it to the whole frame for the read.
    SDL_Rect view;
    SDL_RenderGetViewport(_renderer, &view);
    SDL_RenderSetViewport(_renderer, nullptr);
    bool ok = readWholeFrame(out);
    // The viewport is put back after a failed read too, since drawing that follows in the same
    // frame depends on it.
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

// A second request before the frame ends replaces the path, so only the later file is written. The
// old result is dropped so that it cannot pass for the new one. An empty path requests nothing, as
// a pending request is known by its path.
void SdlRenderer::requestScreenshot(const std::string& path) {
    _screenshotPath = path;
    _screenshotResult.reset();
}

std::optional<bool> SdlRenderer::takeScreenshotResult() {
    std::optional<bool> result = _screenshotResult;
    _screenshotResult.reset();
    return result;
}

// Only pictures with a source file qualify, as their pixels can be read again. With a limit of
// 3600, one uploaded at frame 120 goes at frame 3720. The whole entry is erased, so the next use
// uploads afresh, while entries without a handle stay and keep their failure remembered.
void SdlRenderer::releaseUnusedUploads() {
    const unsigned long now = getFrameCount();
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        const Upload& upload = it->second;
        if (!upload.drawn && upload.handle && it->first->hasSourceFile() &&
            now - upload.uploadedAt >= _unusedUploadFrames) {
            SDL_DestroyTexture(upload.handle);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::onEndFrame() {
    // Once a second is often enough to look.
    if (_unusedUploadFrames > 0 && getFrameCount() % 60 == 0) {
        releaseUnusedUploads();
    }
    if (!_screenshotPath.empty()) {
        Image image;
        // The read has to come before present(), after which the contents of SDL's back buffer are
        // undefined.
        bool ok = readPixels(image) && image.savePng(_screenshotPath);
        if (ok) {
            log("SdlRenderer: screenshot written to %s", _screenshotPath.c_str());
        }
        // A failure is stored as well, so that a caller polling for the result learns of it;
        // clearing the path then ends the request.
        _screenshotResult = ok;
        _screenshotPath.clear();
    }
    present();
}

void SdlRenderer::present() {
    SDL_RenderPresent(_renderer);
}

}  // namespace engine
