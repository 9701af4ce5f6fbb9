#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class AtlasDescription;
class SpriteFrame;
class Texture2D;

// Keeps the sprite frames of the loaded atlases by name, for the whole run. Frames come from
// atlas files (.plist) with their own texture or a given one; a name already in the cache
// keeps its frame. A frame asked for by a name that is not there is logged once by that name
// and yields nullptr, so whatever wanted it draws nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The atlas's own texture: the metadata's textureFileName beside the plist, else the
    // plist's name ending in ".png". False (logged) when the atlas or its texture cannot be
    // read.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist);
    // With a texture file found on the search paths.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile);
    // With a texture already loaded (the loading scene's background loads).
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // True when every frame of that atlas is in the cache.
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // The frame, or nullptr with one log line per missing name.
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame, or nullptr without a log line (for callers that try several names).
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    // An empty texture file: the atlas's own.
    bool addWithTextureFile(const std::string& plist, std::string textureFile);
    bool addFrames(const AtlasDescription& atlas, const std::string& plist, Texture2D* texture);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::vector<std::string>> _fileFrames;  // plist -> its frame names
    std::set<std::string> _reportedMissing;
};

}  // namespace engine
