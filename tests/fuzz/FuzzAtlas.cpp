// The atlas reader: a property list of any shape gives frames within the texture limits,
// or one log line.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/io/AtlasDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Plist plist;
    if (!fuzzPlist(data, size, plist)) {
        return 0;
    }
    engine::AtlasDescription atlas;
    if (!engine::AtlasDescription::fromPlist(plist, "fuzz.plist", atlas)) {
        return 0;
    }
    constexpr float kLimit = engine::AtlasDescription::kMaxTextureSide;
    for (const engine::AtlasFrame& frame : atlas.getFrames()) {
        if (!(frame.rect.size.width >= 0 && frame.rect.size.width <= kLimit &&
              frame.rect.size.height >= 0 && frame.rect.size.height <= kLimit &&
              std::fabs(frame.offset.x) <= kLimit && std::fabs(frame.offset.y) <= kLimit)) {
            std::abort();
        }
        if (atlas.findFrame(frame.name) == nullptr) {
            std::abort();
        }
    }
    return 0;
}
