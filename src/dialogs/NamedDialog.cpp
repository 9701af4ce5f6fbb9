/*
 * Lists the running named dialogs of a node tree by numbering the tree, gathering pairs of number
 * and name recursively, then sorting by number.
 */
#include "dialogs/NamedDialog.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"

namespace {

void collect(engine::Node* node, std::vector<std::pair<int, std::string>>& out) {
    // The cast gives nullptr for a node that is no NamedDialog; its children are still searched
    // below.
    if (auto* dialog = dynamic_cast<NamedDialog*>(node); dialog && node->isRunning()) {
        out.emplace_back(node->getVisitOrder(), dialog->dialogName());
    }
    for (engine::Node* child : node->getChildren()) {
        collect(child, out);
    }
}

}  // namespace

std::vector<std::string> NamedDialog::openDialogs(engine::Node* root) {
    std::vector<std::string> names;
    if (!root) {
        return names;
    }
    int counter = 0;
    // Must come before collect(), which reads these numbers as the sort keys.
    root->assignVisitOrder(counter);
    std::vector<std::pair<int, std::string>> found;
    collect(root, found);
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, name] : found) {
        names.push_back(std::move(name));
    }
    return names;
}
