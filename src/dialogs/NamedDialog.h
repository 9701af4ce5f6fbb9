#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

// A dialog or overlay of the play scene that can say which one it is: the dump and the tests
// read the dialogs on screen by these names. Each dialog class derives from it beside its
// node class and returns its class name.
class NamedDialog {
public:
    virtual ~NamedDialog() = default;
    [[nodiscard]] virtual const char* dialogName() const = 0;

    // The names of the running named dialogs under `root` (itself included), in drawing
    // order: the top-most last.
    static std::vector<std::string> openDialogs(engine::Node* root);
};
