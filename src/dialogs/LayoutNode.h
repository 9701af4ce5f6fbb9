#pragma once

namespace engine {
class Node;
}

// Finding the named nodes of a dialog's layout.
namespace LayoutNode {

// Logs that the node `name` of `layoutFile` is missing or of another kind than `owner`
// needs.
void logMissing(const char* owner, const char* name, const char* layoutFile);
// The node named `name` anywhere below `root`.
engine::Node* find(engine::Node* root, const char* name);

// The node named `name` anywhere below `root` when it is a T; otherwise nullptr and one
// log line naming the dialog `owner` and its `layoutFile` (the dialog goes on without it).
template <typename T>
T* find(engine::Node* root, const char* name, const char* owner, const char* layoutFile) {
    auto* node = dynamic_cast<T*>(find(root, name));
    if (!node) {
        logMissing(owner, name, layoutFile);
    }
    return node;
}

}  // namespace LayoutNode
