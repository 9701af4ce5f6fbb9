// The layout reader: any bytes give a checked tree or one log line.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/ui/LayoutDescription.h"

namespace {

// What the reader promises of every node it lets through.
void check(const engine::ui::LayoutNode& node) {
    const float numbers[] = {node.position.x, node.position.y, node.anchor.x, node.anchor.y,
                             node.scale.x,    node.scale.y,    node.rotation, node.fontSize};
    for (float value : numbers) {
        if (!std::isfinite(value)) {
            std::abort();
        }
    }
    if (node.size && (node.size->width < 0 || node.size->height < 0)) {
        std::abort();
    }
    if (node.opacity < 0 || node.opacity > 255 || node.percent < 0 || node.percent > 100) {
        std::abort();
    }
    for (const auto& child : node.children) {
        check(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ui::LayoutNode root;
    if (engine::ui::LayoutDescription::parse(fuzzText(data, size), "fuzz.csb", root)) {
        check(root);
    }
    return 0;
}
