/*
 * Keeps a picture's RGBA bytes in memory with its size, an opacity flag and a version number, and
 * tells registered observers when a texture is ready or dies. The create methods fill the bytes
 * and leave the version at 1; updatePixels replaces them and raises it. Only a texture given a
 * file by setSourceFile can drop its bytes in releasePixels, and reloadPixels then reads them back
 * from that file. The observer list is shared by all textures.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

// A texture larger than this in either direction is refused: no backend can upload it.
constexpr int kMaxSide = 16384;

// Built on the first call, so registering works however early in start-up it happens.
std::vector<TextureObserver*>& observers() {
    static std::vector<TextureObserver*> list;
    return list;
}

bool sizeIsUsable(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

Texture2D* Texture2D::createWithImage(Image&& image) {
    int width = image.getWidth(), height = image.getHeight();
    std::vector<uint8_t> pixels = image.takePixels();
    // The size was read before takePixels emptied the image. The sides are tested first, so the
    // product is formed only from positive values, at most 16384 * 16384 * 4 = 1073741824, which
    // fits even a 32-bit size_t.
    if (!sizeIsUsable(width, height) || pixels.size() != static_cast<size_t>(width) * height * 4) {
        log("Texture2D: cannot take a %dx%d picture; sides must be 1..%d", width, height, kMaxSide);
        return nullptr;
    }
    auto* texture = new Texture2D;
    texture->_opaque = Image::isOpaque(pixels);
    texture->_pixels = std::move(pixels);
    texture->_width = width;
    texture->_height = height;
    // Matches what createWithPixels reaches when updatePixels raises the initial 0 once.
    texture->_version = 1;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithPixels(const uint8_t* rgba, int width, int height) {
    auto* texture = new Texture2D;
    return finishCreate(texture, texture->updatePixels(rgba, width, height));
}

Texture2D* Texture2D::createSolid(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                  uint8_t a) {
    // Tested here as well as in updatePixels, because the buffer is allocated first and a negative
    // side would turn into a huge size_t.
    if (!sizeIsUsable(width, height)) {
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
    if (!rgba || !sizeIsUsable(width, height)) {
        log("Texture2D: cannot take %dx%d pixels%s; sides must be 1..%d", width, height,
            rgba ? "" : " (none given)", kMaxSide);
        return false;
    }
    size_t bytes = static_cast<size_t>(width) * height * 4;
    // The caller keeps its own buffer, which must hold at least this many bytes. After a refusal
    // above, the old picture, size and version all stay.
    _pixels.assign(rgba, rgba + bytes);
    _opaque = Image::isOpaque(_pixels);
    _width = width;
    _height = height;
    _fromFile = false;  // what is shown now was made in memory
    ++_version;
    return true;
}

void Texture2D::setSourceFile(const std::string& fullPath) {
    _path = fullPath;
    _fromFile = !fullPath.empty();
    _reloadFailed = false;
}

bool Texture2D::releasePixels() {
    if (!_fromFile) {
        return false;
    }
    // Swapping with an empty vector gives up the storage too, where clear() would keep the
    // capacity. Size, version and opacity stay as they were.
    std::vector<uint8_t>().swap(_pixels);
    return true;
}

bool Texture2D::reloadPixels() {
    if (!_pixels.empty()) {
        return true;
    }
    // After one failure the file is not tried again, and no second line is logged, until
    // setSourceFile clears the flag.
    if (!_fromFile || _reloadFailed) {
        return false;
    }
    Image image;
    std::string error;
    if (!image.loadFile(_path, &error)) {
        _reloadFailed = true;
        log("Texture2D: cannot read %s again (%s); it will not show", _path.c_str(), error.c_str());
        return false;
    }
    if (image.getWidth() != _width || image.getHeight() != _height) {
        _reloadFailed = true;
        log("Texture2D: %s is now %dx%d, not %dx%d as when it was loaded; it will not show",
            _path.c_str(), image.getWidth(), image.getHeight(), _width, _height);
        return false;
    }
    // The version is not raised: the picture counts as unchanged, so a backend comparing versions
    // sees no difference.
    _pixels = image.takePixels();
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

void Texture2D::announceReady(Texture2D* texture) {
    if (!texture) {
        return;
    }
    std::vector<TextureObserver*> list = observers();
    for (TextureObserver* observer : list) {
        observer->textureReady(texture);
    }
}

}  // namespace engine
