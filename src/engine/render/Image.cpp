#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

bool Image::loadFile(const std::string& fullPath, std::string* error) {
    auto fail = [&](const char* what, const char* why) {
        if (error) {
            *error = std::string(what) + ": " + why;
        } else {
            log("Image: cannot read %s (%s: %s)", fullPath.c_str(), what, why);
        }
        return false;
    };
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        return fail("not a picture SDL2_image can decode", IMG_GetError());
    }
    // Straight into our buffer when SDL can convert the decoder's format itself; a picture
    // with a palette goes through a converted surface.
    SDL_Surface* source = loaded;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!source) {
            return fail("cannot convert to RGBA", SDL_GetError());
        }
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(source->w) * source->h * 4);
    int converted =
        SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels,
                          source->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), source->w * 4);
    int width = source->w, height = source->h;
    SDL_FreeSurface(source);
    if (converted != 0) {
        return fail("cannot convert to RGBA", SDL_GetError());
    }
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (_pixels.empty()) {
        log("Image: nothing to save to %s (empty picture)", path.c_str());
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_pixels.data()), _width, _height,
                                           32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Image: cannot wrap pixels for %s (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        log("Image: cannot write %s (%s); check that the folder exists and is writable",
            path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

void Image::assign(int width, int height, std::vector<uint8_t> pixels) {
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
}

std::vector<uint8_t> Image::takePixels() {
    std::vector<uint8_t> pixels = std::move(_pixels);
    _pixels.clear();
    _width = 0;
    _height = 0;
    return pixels;
}

bool Image::isOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return !rgba.empty();
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B::TRANSPARENT_BLACK;
    }
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
