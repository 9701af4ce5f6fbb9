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
    // The largest picture read: no side above kMaxSide, no more than kMaxPixels in all.
    static constexpr int kMaxSide = 8192;
    static constexpr int kMaxPixels = 4096 * 4096;

    // PNG or JPEG (whatever SDL2_image reads). False when the file is missing, cannot be
    // decoded or is larger than the limits above (checked in a PNG's or JPEG's header
    // before anything is decoded): the cause goes to `error` when given, else to one log
    // line naming the file.
    [[nodiscard]] bool loadFile(const std::string& fullPath, std::string* error = nullptr);
    [[nodiscard]] bool savePng(const std::string& path) const;
    void assign(int width, int height, std::vector<uint8_t> pixels);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isEmpty() const { return _pixels.empty(); }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // Hands the pixels over; the image is empty afterwards.
    std::vector<uint8_t> takePixels();
    // Pixel (x, y), origin top-left; transparent black outside the picture.
    Color4B pixelAt(int x, int y) const;

    // Whether every pixel of RGBA data has alpha 255.
    static bool isOpaque(const std::vector<uint8_t>& rgba);

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
