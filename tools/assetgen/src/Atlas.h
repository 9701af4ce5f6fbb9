#pragma once
// Sprite-frame atlases: frames are drawn into their own images, collected per atlas,
// packed into one texture and written as PNG + texture-packer (format 2) plist.

#include "Draw.h"

#include <map>
#include <string>
#include <vector>

namespace ag {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class Atlas {
public:
    // name: file stem written as <dir>/<name>.png and <dir>/<name>.plist
    // padding 0 with a single frame gives a texture that is exactly that frame
    Atlas(std::string dir, std::string name, int maxWidth, int padding = 2);
    void add(const std::string& frame, const Image& img);
    // Also list a frame of another atlas in this plist (same texture file is required).
    const std::string& name() const { return name_; }
    const std::string& dir() const { return dir_; }
    // Packs and writes <root>/<dir>/<name>.png and .plist. Returns false on failure.
    bool write(const std::string& root);
    const std::vector<std::pair<std::string, Image>>& frames() const { return frames_; }
    const std::map<std::string, FrameRect>& rects() const { return rects_; }
    int texWidth() const { return texW_; }
    int texHeight() const { return texH_; }
    const Image& texture() const { return texture_; }

private:
    void pack();
    std::string dir_, name_;
    int maxWidth_;
    int padding_;
    std::vector<std::pair<std::string, Image>> frames_;
    std::map<std::string, FrameRect> rects_;
    int texW_ = 0, texH_ = 0;
    Image texture_;
};

// Writes a plist that lists some frames of an already written atlas (shares its texture).
bool writeAliasPlist(const std::string& root, const std::string& plistPath, const Atlas& source,
                     const std::vector<std::string>& frameNames);

// All frames of all atlases by name (for the preview and the duplicate check).
struct FrameRef {
    const Atlas* atlas = nullptr;
    Image image;
};
class FrameIndex {
public:
    void addAtlas(const Atlas& a);
    const FrameRef* find(const std::string& name) const;

private:
    std::map<std::string, FrameRef> frames_;
};

bool writePng(const Image& img, const std::string& path);
// Flattens onto black and writes baseline JPEG at the given quality.
bool writeJpeg(const Image& img, const std::string& path, int quality);
bool writeText(const std::string& path, const std::string& content);
bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void makeDirs(const std::string& path);

}  // namespace ag
