/*
 * Pairs an SDL surface with a software renderer that draws into it, so that a frame can be read
 * back pixel by pixel or as a whole picture. The factory makes both and hands them to the object,
 * which destroys them; presenting only flushes SDL's queued drawing into the surface.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {

OffscreenRenderer* OffscreenRenderer::create(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("OffscreenRenderer: cannot draw into %dx%d pixels; give a positive size", widthPixels,
            heightPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log("OffscreenRenderer: cannot make a %dx%d surface (%s)", widthPixels, heightPixels,
            SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("OffscreenRenderer: cannot make a software renderer (%s)", SDL_GetError());
        // No object owns the surface yet, so this path frees it itself.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return new OffscreenRenderer(surface, renderer);
}

OffscreenRenderer::OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), _surface(surface) {}

OffscreenRenderer::~OffscreenRenderer() {
    // Uploaded textures belong to the renderer: drop them before it goes.
    discardUploads();
    // The base destructor calls discardUploads() again after this, but finds the map empty and so
    // touches no texture of the destroyed renderer.
    SDL_DestroyRenderer(getSdlRenderer());
    SDL_FreeSurface(_surface);
}

int OffscreenRenderer::getWidth() const {
    return _surface->w;
}

int OffscreenRenderer::getHeight() const {
    return _surface->h;
}

void OffscreenRenderer::present() {
    SDL_RenderFlush(getSdlRenderer());
}

Color4B OffscreenRenderer::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) {
        return Color4B::kTransparentBlack;
    }
    // The pitch counts bytes, so the row is found in bytes first and only then indexed by 4-byte
    // pixels.
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, _surface->format, &r, &g, &b, &a);
    return Color4B(r, g, b, a);
}

bool OffscreenRenderer::capture(Image& out) {
    SDL_RenderFlush(getSdlRenderer());
    return readPixels(out);
}

bool OffscreenRenderer::savePng(const std::string& path) {
    Image image;
    return capture(image) && image.savePng(path);
}

}  // namespace engine
