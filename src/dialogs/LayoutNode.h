#pragma once

#include "engine/ui/LayoutLoader.h"

namespace engine {
class Node;
}

// Finds the named nodes of a dialog's layout file. A node that is missing, or is not of the
// kind the dialog uses, gives nullptr and one log line naming the dialog, the node and the
// file; the dialog shows without it.
namespace LayoutNode {

// Writes the line "OWNER: layout node "NAME" is missing or of the wrong kind in FILE".
void reportMissing(const char* owner, const char* name, const char* file);

// The node named `name` anywhere below `root` when it is a T; else nullptr, reported.
template <typename T>
T* find(const engine::Node* root, const char* name, const char* owner, const char* file) {
    auto* node = dynamic_cast<T*>(engine::ui::LayoutLoader::findNode(root, name));
    if (!node) {
        reportMissing(owner, name, file);
    }
    return node;
}

}  // namespace LayoutNode
