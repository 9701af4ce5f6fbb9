#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A texture larger than this in either direction is refused: no backend can upload it.
constexpr int kMaxSide = 16384;

std::vector<TextureObserver*>& observers() {
    static std::vector<TextureObserver*> list;
    return list;
}

}  // namespace

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
    auto* texture = new Texture2D;
    return finishCreate(texture, texture->updatePixels(rgba, width, height));
}

Texture2D* Texture2D::createSolid(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                  uint8_t a) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("Texture2D: cannot make a %dx%d texture; sides must be 1..%d", width, height, kMaxSide);
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return createWithPixels(pixels.data(), width, height);
}

Texture2D::~Texture2D() {
    // Copy: an observer may unregister itself while hearing about this texture.
    std::vector<TextureObserver*> list = observers();
    for (TextureObserver* observer : list) {
        observer->textureDestroyed(this);
    }
}

bool Texture2D::updatePixels(const uint8_t* rgba, int width, int height) {
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("Texture2D: cannot take %dx%d pixels%s; sides must be 1..%d", width, height,
            rgba ? "" : " (none given)", kMaxSide);
        return false;
    }
    size_t bytes = static_cast<size_t>(width) * height * 4;
    _pixels.assign(rgba, rgba + bytes);
    _width = width;
    _height = height;
    ++_version;
    return true;
}

void Texture2D::addObserver(TextureObserver* observer) {
    auto& list = observers();
    if (std::find(list.begin(), list.end(), observer) == list.end()) {
        list.push_back(observer);
    }
}

void Texture2D::removeObserver(TextureObserver* observer) {
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

}  // namespace engine
