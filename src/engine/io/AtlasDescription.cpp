/*
 * Turns a parsed property list into a flat list of atlas frames. loadFile() parses the file and
 * hands it to fromPlist(), which settles the format from the metadata and then passes each entry
 * of the frames dictionary to readFrame(). The format decides which keys are read and how: plain
 * numbers in format 0, brace-notation strings in 1 to 3. Errors have two levels: a missing frames
 * dictionary or an unknown format fails the whole atlas, while a bad frame is logged and skipped.
 */
#include "engine/io/AtlasDescription.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/NumberCast.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

// A string member in the brace notation; false when it is there but malformed.
template <typename T, typename Parse>
bool readBraced(const Plist& dict, const char* key, T& out, bool required, Parse parse) {
    // An absent optional key succeeds and leaves `out` untouched, so callers put the default value
    // there beforehand.
    const Plist* value = dict.get(key);
    if (!value) {
        return !required;
    }
    return value->isString() && parse(value->asString(), out);
}

// The key names that differ between formats, so that one code path in readFrame() can read formats
// 1 to 3.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};

// Formats 1 and 2 share their keys (1 has no rotation); format 3 renamed them.
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated",
                                 "spriteSourceSize"};

// Reads one frame; on failure `cause` names the key at fault.
bool readFrame(const Plist& dict, int format, AtlasFrame& frame, std::string& cause) {
    // Format 0 gives each value as a number of its own. The four rect keys are required and
    // checked first; the offsets fall back to 0.
    if (format == 0) {
        const char* keys[] = {"x", "y", "width", "height"};
        for (const char* key : keys) {
            const Plist* value = dict.get(key);
            if (!value || !value->isNumber()) {
                cause = std::string(key) + ": expected a number";
                return false;
            }
        }
        auto number = [&dict](const char* key, double fallback = 0) {
            return saturatingFloat(dict.getDouble(key, fallback));
        };
        frame.rect = Rect(number("x"), number("y"), number("width"), number("height"));
        frame.offset = Vec2(number("offsetX"), number("offsetY"));
        // The fallback is the rect's own size, so the rect has to be set before this. The sign is
        // dropped: an originalWidth of -64 is taken as 64.
        frame.sourceSize = Size(std::fabs(number("originalWidth", frame.rect.size.width)),
                                std::fabs(number("originalHeight", frame.rect.size.height)));
    } else {
        const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
        if (!readBraced(dict, keys.rect, frame.rect, true, Plist::parseRect)) {
            cause = std::string(keys.rect) + ": expected {{x,y},{w,h}}";
            return false;
        }
        if (format == 3) {
            // The rect's size is the trimmed sprite's, given apart.
            Size spriteSize = frame.rect.size;
            // spriteSize already holds the rect's size, so a frame without this key keeps it.
            if (!readBraced(dict, "spriteSize", spriteSize, false, Plist::parseSize)) {
                cause = "spriteSize: expected {w,h}";
                return false;
            }
            frame.rect.size = spriteSize;
        }
        if (!readBraced(dict, keys.offset, frame.offset, false, Plist::parseVec2)) {
            cause = std::string(keys.offset) + ": expected {x,y}";
            return false;
        }
        // The default for an untrimmed frame. It has to follow the spriteSize step, or it would
        // take the size that step replaces.
        frame.sourceSize = frame.rect.size;
        if (!readBraced(dict, keys.sourceSize, frame.sourceSize, false, Plist::parseSize)) {
            cause = std::string(keys.sourceSize) + ": expected {w,h}";
            return false;
        }
        // In format 1 a "rotated" key is ignored and the frame stays unrotated.
        if (format >= 2) {
            if (const Plist* rotated = dict.get(keys.rotated)) {
                if (!rotated->isBoolean()) {
                    cause = std::string(keys.rotated) + ": expected <true/> or <false/>";
                    return false;
                }
                frame.rotated = rotated->asBool();
            }
        }
    }
    // Only the rect is checked for sign; an offset is relative to a centre and may well be
    // negative.
    if (frame.rect.size.width < 0 || frame.rect.size.height < 0 || frame.rect.origin.x < 0 ||
        frame.rect.origin.y < 0) {
        cause = "negative rect";
        return false;
    }
    // No texture is larger; anything beyond this is a damaged file, not a picture.
    const float values[] = {frame.rect.origin.x,    frame.rect.origin.y,    frame.rect.size.width,
                            frame.rect.size.height, frame.offset.x,         frame.offset.y,
                            frame.sourceSize.width, frame.sourceSize.height};
    for (float value : values) {
        // Written as a negated <= so that NaN is rejected too: each comparison with NaN is false,
        // so it passes the test for negatives above but fails here. Exactly 16384 is still
        // accepted.
        if (!(std::fabs(value) <= AtlasDescription::kMaxTextureSide)) {
            cause = "a place or size beyond " + std::to_string(AtlasDescription::kMaxTextureSide) +
                    " pixels";
            return false;
        }
    }
    return true;
}

}  // namespace

bool AtlasDescription::fromPlist(const Plist& plist, const std::string& source,
                                 AtlasDescription& out) {
    // Starts from an empty description, so nothing from an earlier load stays in `out`.
    out = AtlasDescription();
    const Plist* frames = plist.get("frames");
    if (!frames || !frames->isDict()) {
        log("AtlasDescription: %s: no \"frames\" dictionary; not a sprite-frame atlas",
            source.c_str());
        return false;
    }
    // Holds when there is no metadata dictionary; an absent format key inside one gives 2 as well.
    out._format = 2;
    if (const Plist* metadata = plist.get("metadata"); metadata && metadata->isDict()) {
        out._format = saturatingCast<int>(metadata->getDouble("format", 2), -1);
        out._textureFileName = metadata->getString("textureFileName");
        if (out._textureFileName.empty()) {
            out._textureFileName = metadata->getString("realTextureFileName");
        }
        if (const Plist* size = metadata->get("size"); size && size->isString()) {
            // A malformed or oversized texture size does not fail the atlas: it is set back to
            // zero, which stands for "not given", and the frames are still read.
            if (!Plist::parseSize(size->asString(), out._textureSize) ||
                !(out._textureSize.width <= kMaxTextureSide &&
                  out._textureSize.height <= kMaxTextureSide)) {
                out._textureSize = Size::kZero;
            }
        }
    }
    if (out._format < 0 || out._format > 3) {
        log("AtlasDescription: %s: metadata.format %d is not a known atlas format (0 to 3)",
            source.c_str(), out._format);
        // Clears the format and texture name read so far, so a failed call leaves an empty
        // description.
        out = AtlasDescription();
        return false;
    }
    const auto& names = frames->getKeys();
    const auto& values = frames->getItems();
    for (size_t i = 0; i < names.size(); ++i) {
        AtlasFrame frame;
        frame.name = names[i];
        // The message for an entry that is no dictionary: the || below then skips readFrame(),
        // which would otherwise set the cause.
        std::string cause = "expected a dictionary";
        if (!values[i].isDict() || !readFrame(values[i], out._format, frame, cause)) {
            log("AtlasDescription: %s: frames.%s: %s; the frame is left out", source.c_str(),
                names[i].c_str(), cause.c_str());
            continue;
        }
        out._frames.push_back(frame);
        // Format 3 may give the same picture more names.
        if (const Plist* aliases = values[i].get("aliases"); aliases && aliases->isArray()) {
            // Each alias becomes a full copy of the frame under its own name, right after the
            // original: "a" with aliases "b" and "c" adds three entries. The key is looked for in
            // every format.
            for (const Plist& alias : aliases->getItems()) {
                if (alias.isString() && !alias.asString().empty()) {
                    frame.name = alias.asString();
                    out._frames.push_back(frame);
                }
            }
        }
    }
    return true;
}

bool AtlasDescription::loadFile(const std::string& filename, AtlasDescription& out) {
    Plist plist;
    if (!Plist::loadFile(filename, plist)) {
        // fromPlist() is not reached on this path, so `out` is emptied here.
        out = AtlasDescription();
        return false;
    }
    return fromPlist(plist, filename, out);
}

// Searches in list order, so the first of several equal names wins. The pointer leads into _frames
// and is valid only until this description is refilled or destroyed.
const AtlasFrame* AtlasDescription::findFrame(const std::string& name) const {
    for (const AtlasFrame& frame : _frames) {
        if (frame.name == name) {
            return &frame;
        }
    }
    return nullptr;
}

}  // namespace engine
