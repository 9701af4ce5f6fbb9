#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Plist;

// One frame of a texture atlas, in the texture's pixels.
struct AtlasFrame {
    std::string name;
    // Where the frame is in the texture: origin top-left, y down. Width and height are the
    // frame's as it is displayed; a rotated frame occupies height x width in the texture.
    Rect rect;
    // Stored turned 90 degrees clockwise in the texture.
    bool rotated = false;
    // Centre of the trimmed rect relative to the centre of the untrimmed one; y up.
    Vec2 offset;
    // The untrimmed size.
    Size sourceSize;
};

// The frame list of a sprite-frame atlas (a texture-packer property list, formats 1 to 3):
// which texture it describes and where each frame lies in it. Plain data; the sprite-frame
// cache turns it into sprite frames.
class AtlasDescription {
public:
    // Pixels; a frame placed or sized beyond this is left out (no texture is larger).
    static constexpr int kMaxTextureSide = 16384;

    // Reads the frames of a parsed atlas; `source` names the file in log lines. False (one
    // log line) when the list is not an atlas at all; a single malformed frame is left out
    // with a log line naming it, the others are kept.
    [[nodiscard]] static bool fromPlist(const Plist& plist, const std::string& source,
                                        AtlasDescription& out);
    // Reads a file found on the search paths.
    [[nodiscard]] static bool loadFile(const std::string& filename, AtlasDescription& out);

    // The texture named by the metadata (a file name relative to the atlas), or "".
    const std::string& getTextureFileName() const { return _textureFileName; }
    // The texture's size in pixels from the metadata; zero when not given.
    const Size& getTextureSize() const { return _textureSize; }
    int getFormat() const { return _format; }
    const std::vector<AtlasFrame>& getFrames() const { return _frames; }
    const AtlasFrame* findFrame(const std::string& name) const;

private:
    std::string _textureFileName;
    Size _textureSize;
    int _format = 0;
    std::vector<AtlasFrame> _frames;  // in file order
};

}  // namespace engine
