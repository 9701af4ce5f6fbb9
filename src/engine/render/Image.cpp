/*
 * Reads picture files into tightly packed RGBA bytes through SDL2_image, writes them back as PNG
 * and answers questions about single pixels. Loading checks the size twice, in the header where it
 * can be read and again on the decoded surface. The members change only after the last step that
 * can fail, so a failed load leaves the previous picture in place.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Works for up to four bytes, the width of the result: 0x04 0x38 gives 4 * 256 + 56 = 1080.
uint32_t bigEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// The size a PNG or JPEG file declares in its header, read without decoding anything.
// False when the file is neither, or its header is cut short.
bool declaredSize(const std::string& path, uint32_t& width, uint32_t& height) {
    std::ifstream in(path, std::ios::binary);
    // Just enough for a PNG's start: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then width and height at 16 and 20.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        return false;
    }
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kPng, sizeof kPng) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        width = bigEndian(head + 16, 4);
        height = bigEndian(head + 20, 4);
        return true;
    }
    if (head[0] != 0xff || head[1] != 0xd8) {
        return false;
    }
    // JPEG: walk the segments to the frame header (SOF0..SOF15 but DHT, JPG and DAC).
    in.clear();
    in.seekg(2);
    // The cap bounds the walk through a file that never reaches a frame header.
    for (int segments = 0; segments < 1000; ++segments) {
        int byte = in.get();
        // A marker may be preceded by any number of 0xff fill bytes.
        while (byte == 0xff) {
            byte = in.get();
        }
        if (byte == EOF) {
            return false;
        }
        const int marker = byte;
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            continue;  // markers without a segment
        }
        unsigned char length[2];
        // The length counts its own two bytes, so anything below 2 is malformed and would make the
        // subtraction in the skip below wrap around.
        if (!in.read(reinterpret_cast<char*>(length), 2) || bigEndian(length, 2) < 2) {
            return false;
        }
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
                return false;
            }
            // One byte of sample precision comes first, then height before width: 08 04 38 07 80
            // reads as 1920 wide and 1080 high.
            height = bigEndian(frame + 1, 2);
            width = bigEndian(frame + 3, 2);
            return true;
        }
        in.seekg(bigEndian(length, 2) - 2, std::ios::cur);
    }
    return false;
}

// With 64-bit arguments the product of two 32-bit sides cannot overflow. Both limits count: 8192 x
// 2048 is exactly the pixel limit and passes, while 8192 x 8192 passes on its sides but fails on
// its area.
bool sizeIsSane(uint64_t width, uint64_t height) {
    return width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

}  // namespace

bool Image::loadFile(const std::string& fullPath, std::string* error) {
    // Returns false in every case, so a failing step can report and leave in one statement.
    auto fail = [&](const char* what, const char* why) {
        if (error) {
            *error = std::string(what) + ": " + why;
        } else {
            log("Image: cannot read %s (%s: %s)", fullPath.c_str(), what, why);
        }
        return false;
    };
    // What a header declares is checked before decoding: a picture of 60000 x 60000 would
    // take 14 GB for a moment.
    char size[96];
    uint32_t width = 0, height = 0;
    // A header that cannot be read is no failure yet: the decoder decides, and its result is
    // measured below.
    if (declaredSize(fullPath, width, height) && !sizeIsSane(width, height)) {
        std::snprintf(size, sizeof size, "%u x %u pixels, more than the %d x %d or %d pixels read",
                      width, height, kMaxSide, kMaxSide, kMaxPixels);
        return fail("the picture declares", size);
    }
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        return fail("not a picture SDL2_image can decode", IMG_GetError());
    }
    if (!sizeIsSane(static_cast<uint64_t>(loaded->w), static_cast<uint64_t>(loaded->h))) {
        std::snprintf(size, sizeof size, "%d x %d pixels, more than the %d x %d or %d pixels read",
                      loaded->w, loaded->h, kMaxSide, kMaxSide, kMaxPixels);
        // Freed only after the message is formatted, since that reads the surface's size.
        SDL_FreeSurface(loaded);
        return fail("the picture has", size);
    }
    // Straight into our buffer when SDL can convert the decoder's format itself; a picture
    // with a palette goes through a converted surface.
    SDL_Surface* source = loaded;
    if (SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        source = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        // The conversion made a separate surface, so the original goes whether or not it
        // succeeded.
        SDL_FreeSurface(loaded);
        if (!source) {
            return fail("cannot convert to RGBA", SDL_GetError());
        }
    }
    // The cast comes first so that the whole product is computed in size_t. Rows here are exactly
    // width * 4 bytes, whereas the source's may be padded, hence the two pitches passed below.
    std::vector<uint8_t> pixels(static_cast<size_t>(source->w) * source->h * 4);
    int converted =
        SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels,
                          source->pitch, SDL_PIXELFORMAT_RGBA32, pixels.data(), source->w * 4);
    // Copied out now because the surface is freed before the conversion result is examined.
    int decodedWidth = source->w, decodedHeight = source->h;
    SDL_FreeSurface(source);
    if (converted != 0) {
        return fail("cannot convert to RGBA", SDL_GetError());
    }
    _width = decodedWidth;
    _height = decodedHeight;
    _pixels = std::move(pixels);
    return true;
}

bool Image::savePng(const std::string& path) const {
    if (_pixels.empty()) {
        log("Image: nothing to save to %s (empty picture)", path.c_str());
        return false;
    }
    // The surface borrows _pixels instead of copying them, so freeing it leaves the picture
    // intact. The cast is there because SDL takes a non-const pointer.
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

// Nothing is checked here: the caller must supply width * height * 4 bytes, since pixelAt() and
// savePng() trust the size when they address the buffer.
void Image::assign(int width, int height, std::vector<uint8_t> pixels) {
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
}

std::vector<uint8_t> Image::takePixels() {
    std::vector<uint8_t> pixels = std::move(_pixels);
    // A moved-from vector has unspecified contents; clearing it makes isEmpty() certain to be
    // true.
    _pixels.clear();
    _width = 0;
    _height = 0;
    return pixels;
}

bool Image::isOpaque(const std::vector<uint8_t>& rgba) {
    // Starts at the first alpha byte and steps a whole pixel at a time. Empty data counts as not
    // opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return !rgba.empty();
}

Color4B Image::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B::kTransparentBlack;
    }
    // In a picture 100 wide, pixel (5, 2) starts at byte (2 * 100 + 5) * 4 = 820.
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
