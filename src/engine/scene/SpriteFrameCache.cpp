/*
 * Loads atlas descriptions and hands out their sprite frames by name from one shared instance.
 * Loading finds the texture, checks each frame against its size and files it in _frames, while
 * _fileFrames remembers which names each plist brought. That second map decides whether a plist
 * needs loading again and what goes when it is removed. _reportedMissing limits the log to one
 * line for a missing name until a frame of that name is added.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/io/AtlasDescription.h"
#include "engine/io/FileUtils.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {
namespace {

SpriteFrameCache* g_instance = nullptr;

// "image/Fish1.plist" -> "image/Fish1.png"
std::string withPngEnding(const std::string& plist) {
    size_t dot = plist.rfind('.');
    size_t slash = plist.rfind('/');
    // A dot before the last slash belongs to a directory: "v1.2/fish" becomes "v1.2/fish.png", not
    // "v1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return plist + ".png";
    }
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance) {
        g_instance = new SpriteFrameCache;
    }
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete g_instance;
    // Cleared so that the next getInstance starts a new, empty cache.
    g_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addWithTextureFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return addWithTextureFile(plist, textureFile);
}

// Picks the texture in this order: the name passed in, the name inside the atlas taken relative to
// the plist's directory, then the plist's own name with a png ending.
bool SpriteFrameCache::addWithTextureFile(const std::string& plist, std::string textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    AtlasDescription atlas;
    if (!AtlasDescription::loadFile(plist, atlas)) {
        return false;
    }
    if (textureFile.empty()) {
        textureFile = atlas.getTextureFileName().empty()
                          ? withPngEnding(plist)
                          : FileUtils::directoryOf(plist) + atlas.getTextureFileName();
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: %s: its texture %s cannot be loaded; its frames will not show",
            plist.c_str(), textureFile.c_str());
        // Nothing has been recorded for the plist yet, so a later call tries again.
        return false;
    }
    return addFrames(atlas, plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: %s: no texture given; its frames will not show", plist.c_str());
        return false;
    }
    // When the plist is already loaded, its frames keep the texture they have and the one passed
    // in is not used.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    AtlasDescription atlas;
    if (!AtlasDescription::loadFile(plist, atlas)) {
        return false;
    }
    return addFrames(atlas, plist, texture);
}

bool SpriteFrameCache::addFrames(const AtlasDescription& atlas, const std::string& plist,
                                 Texture2D* texture) {
    auto wide = static_cast<float>(texture->getPixelsWide());
    auto high = static_cast<float>(texture->getPixelsHigh());
    // Creates the entry if there is none. On a reload after some frames were removed, the list is
    // rebuilt from the start.
    std::vector<std::string>& names = _fileFrames[plist];
    names.clear();
    for (const AtlasFrame& frame : atlas.getFrames()) {
        // A rotated frame covers height x width of the texture.
        float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
        float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
        // A rotated 30 x 50 frame at x = 980 covers 50 pixels across and ends at 1030, outside a
        // texture 1024 wide; unrotated it would end at 1010 and fit.
        if (frame.rect.origin.x + w > wide || frame.rect.origin.y + h > high) {
            log("SpriteFrameCache: %s: frame %s reaches outside its %dx%d texture; it is left out",
                plist.c_str(), frame.name.c_str(), texture->getPixelsWide(),
                texture->getPixelsHigh());
            continue;
        }
        // Noted even if another atlas already owns the name, so removing this plist erases that
        // frame too. Frames left out above are not noted, or the plist would never count as
        // loaded.
        names.push_back(frame.name);
        if (_frames.count(frame.name)) {
            continue;  // the first atlas to bring a name keeps it
        }
        _frames[frame.name] = SpriteFrame::createWithTexture(texture, frame.rect, frame.rotated,
                                                             frame.offset, frame.sourceSize);
        _reportedMissing.erase(frame.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame && !name.empty()) {
        // Replaces a frame of the same name, unlike loading an atlas, which keeps the earlier one.
        _frames[name] = frame;
        _reportedMissing.erase(name);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    auto it = _fileFrames.find(plist);
    if (it == _fileFrames.end()) {
        return false;
    }
    for (const std::string& name : it->second) {
        // One removed frame is enough to make the plist count as not loaded, so adding it again
        // brings the frame back.
        if (!_frames.count(name)) {
            return false;
        }
    }
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    SpriteFrame* frame = findSpriteFrame(name);
    // insert reports true only for a name not yet in the set, which keeps repeated lookups from
    // filling the log.
    if (!frame && _reportedMissing.insert(name).second) {
        log("SpriteFrameCache: no sprite frame named %s; it will not show", name.c_str());
    }
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = _fileFrames.find(plist);
    if (it == _fileFrames.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        _frames.erase(name);
    }
    _fileFrames.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame. erase returns
        // the next position, because the erased iterator can no longer be advanced.
        if (it->second->getReferenceCount() == 1) {
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    // Both maps go together; names already reported missing stay reported.
    _fileFrames.clear();
}

}  // namespace engine
