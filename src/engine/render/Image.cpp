#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return fail("cannot convert to RGBA", SDL_GetError());
    }
    _width = rgba->w;
    _height = rgba->h;
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    size_t row = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y) {
        std::memcpy(_pixels.data() + y * row, src + static_cast<size_t>(y) * rgba->pitch, row);
    }
    SDL_FreeSurface(rgba);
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

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B::TRANSPARENT_BLACK;
    }
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
