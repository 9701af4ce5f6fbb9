#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace engine {

// Decoded pixels in memory: RGBA, 8 bits a channel, straight alpha, rows top to bottom.
// Loading and saving may run on any thread (the texture loader decodes on its own).
class Image {
public:
    // PNG or JPEG (whatever SDL2_image reads). False and one log line naming the file when
    // it is missing or cannot be decoded.
    [[nodiscard]] bool loadFile(const std::string& fullPath);
    [[nodiscard]] bool savePng(const std::string& path) const;
    void assign(int width, int height, std::vector<uint8_t> pixels);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _pixels.empty(); }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Pixel (x, y), origin top-left; transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
