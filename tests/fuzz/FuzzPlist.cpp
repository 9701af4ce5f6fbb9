// The property-list reader: any bytes give a value or one log line, and every value reads
// back through every accessor.
#include "FuzzSupport.h"

namespace {

void visit(const engine::Plist& value, int depth) {
    (void)value.asString();
    (void)value.asDouble(-1);
    (void)value.asInteger(-1);
    (void)value.asBool(true);
    if (value.isString()) {
        engine::Rect rect;
        engine::Vec2 point;
        (void)engine::Plist::parseRect(value.asString(), rect);
        (void)engine::Plist::parseVec2(value.asString(), point);
    }
    const auto& keys = value.getKeys();
    for (size_t i = 0; i < value.getItems().size(); ++i) {
        if (value.isDict() && i < keys.size()) {
            (void)value.get(keys[i]);
        }
        visit(value.getItems()[i], depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Plist plist;
    if (fuzzPlist(data, size, plist)) {
        visit(plist, 0);
    }
    return 0;
}
