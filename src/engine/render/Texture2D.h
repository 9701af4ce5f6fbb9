#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

// Something that keeps per-texture resources (a drawing backend's uploaded copy) and must
// hear when a texture goes away.
class TextureObserver {
public:
    virtual ~TextureObserver() = default;
    virtual void textureDestroyed(const Texture2D* texture) = 0;
    // A picture read from a file has become a texture: a backend may upload it now, and so
    // let the copy in memory go.
    virtual void textureReady(Texture2D* /*texture*/) {}
};

// A picture ready to draw: RGBA, 8 bits a channel, straight alpha, rows top to bottom. Each
// drawing backend uploads its own copy on first use and again after the pixels change. A
// texture made in memory keeps its pixels; one read from a file (setSourceFile) may let
// them go once a backend has its copy, and reads them again from the file when a backend
// needs them once more (after the device lost its textures). One pixel is one design unit.
// Main thread only.
class Texture2D : public Ref {
public:
    // Copies width * height * 4 bytes of RGBA; nullptr (and a log line) for a bad size.
    static Texture2D* createWithPixels(const uint8_t* rgba, int width, int height);
    // Takes a decoded picture's pixels without copying them (the image is left empty).
    static Texture2D* createWithImage(Image&& image);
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
    // The pixels, or nullptr while they are not in memory (see releasePixels).
    const uint8_t* getPixels() const { return _pixels.empty() ? nullptr : _pixels.data(); }
    bool hasPixels() const { return !_pixels.empty(); }
    // Bumped on every change of the pixels; backends compare it with what they uploaded.
    unsigned int getVersion() const { return _version; }
    // Every pixel is fully opaque (a JPEG, a solid colour): such a picture needs no blending.
    bool isOpaque() const { return _opaque; }
    // Smooth (linear) filtering where the picture is scaled, turned or placed between pixels
    // (drawn 1:1 at whole pixels it is copied texel for pixel); on by default. Off, it is
    // always sampled nearest.
    void setAntiAliased(bool smooth) { _antiAliased = smooth; }
    bool isAntiAliased() const { return _antiAliased; }
    // The file the texture came from ("" when made in memory); used in log lines.
    void setPath(const std::string& path) { _path = path; }
    const std::string& getPath() const { return _path; }

    // The pixels are the decoded content of this file (also the path): they may be let go
    // and read again.
    void setSourceFile(const std::string& fullPath);
    bool hasSourceFile() const { return _fromFile; }
    // Lets go of the pixels in memory (a backend has its own copy). Only a texture with a
    // source file can; false for others, which keep theirs.
    bool releasePixels();
    // Reads the pixels back from the source file. False, with one log line, when the file
    // cannot be read any more or no longer has the texture's size: it then draws as nothing.
    [[nodiscard]] bool reloadPixels();

    static void addObserver(TextureObserver* observer);
    static void removeObserver(TextureObserver* observer);
    // Tells the observers that `texture`, read from a file, is ready (TextureCache does).
    static void announceReady(Texture2D* texture);

protected:
    Texture2D() = default;
    ~Texture2D() override;

private:
    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
    unsigned int _version = 0;
    bool _opaque = false;
    bool _antiAliased = true;
    bool _fromFile = false;
    bool _reloadFailed = false;  // said once
    std::string _path;
};

}  // namespace engine
