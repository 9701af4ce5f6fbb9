#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

// Something that keeps per-texture resources (a drawing backend's uploaded copy) and must
// hear when a texture goes away.
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(const Texture2D* texture) = 0;
};

// A picture ready to draw. The pixels stay in memory (RGBA, 8 bits a channel, straight
// alpha, rows top to bottom); each drawing backend uploads its own copy on first use and
// again after the pixels change. One pixel is one design unit. Main thread only.
class Texture2D : public Ref {
public:
    // Copies width * height * 4 bytes of RGBA; nullptr (and a log line) for a bad size.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
    // A texture of one colour (tests, placeholders).
    static Texture2D* createSolid(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                                  uint8_t a = 255);

    // Replaces the pixels, possibly with a new size (labels re-render into their texture).
    [[nodiscard]] bool updatePixels(const uint8_t* rgba, int width, int height);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const {
        return Size(static_cast<float>(_width), static_cast<float>(_height));
    }
    const uint8_t* getPixels() const { return _pixels.data(); }
    // Bumped on every change of the pixels; backends compare it with what they uploaded.
    unsigned int getVersion() const { return _version; }
    // Smooth (linear) filtering when scaled or rotated; on by default.
    void setAntiAliased(bool smooth) { _antiAliased = smooth; }
    bool isAntiAliased() const { return _antiAliased; }
    // The file the texture came from ("" when made in memory); used in log lines.
    void setPath(const std::string& path) { _path = path; }
    const std::string& getPath() const { return _path; }

    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    unsigned int _version = 0;
    bool _antiAliased = true;
    std::string _path;
};

}  // namespace engine
