#pragma once

#include <string>

namespace engine {
class Node;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

struct LayoutNode;
struct LayoutPicture;

// Turns a layout file (docs/layout-format.md) into a tree of nodes: plain nodes, sprites
// and the widgets. The screens look their nodes up by name: getChildByName() on the parent,
// or findNode() anywhere below a node.
//
// A file that is missing or malformed yields nullptr and one log line naming the file and
// the place; nothing is built from it. A picture that is missing is logged once by name and
// its node is built without it (it draws nothing).
class LayoutLoader {
public:
    // A file found on the search paths; an autoreleased tree, or nullptr.
    static Node* createNode(const std::string& filename);
    // The same from the text of a layout; `source` names it in log lines.
    static Node* createNodeFromText(const std::string& json, const std::string& source);
    // Builds a checked description.
    static Node* createNodeFromDescription(const LayoutNode& description);

    // The first node named `name` below `root` (depth first), or nullptr.
    static Node* findNode(const Node* root, const std::string& name);
    // The frame of a layout picture (adding its atlas to the frame cache first), or nullptr.
    static SpriteFrame* pictureFrame(const LayoutPicture& picture);
};

}  // namespace engine::ui
