#include "dialogs/LayoutNode.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"

namespace LayoutNode {

void logMissing(const char* owner, const char* name, const char* layoutFile) {
    engine::log("%s: layout node \"%s\" is missing or of the wrong kind in %s", owner, name,
                layoutFile);
}

engine::Node* find(engine::Node* root, const char* name) {
    return root ? engine::ui::LayoutLoader::findNode(root, name) : nullptr;
}

}  // namespace LayoutNode
