/*
 * Stops a node's subtree and later restarts just what it stopped. Nodes below the root are paused
 * whole and listed, while the root has its timers and actions halted separately, with a flag for
 * each. Resuming works from that list and those flags, so it never walks the tree again.
 */
#include "engine/scene/SubtreePause.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"

namespace engine {

SubtreePause::~SubtreePause() {
    resume();
}

void SubtreePause::pause(Node* root, const std::vector<Node*>& kept) {
    if (_root || !root) {
        return;
    }
    _root = root;
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    ActionManager* actions = director->getActionManager();
    _rootTimers = !scheduler->isTargetPaused(root);
    _rootActions = !actions->isTargetPaused(root);
    scheduler->pauseTarget(root);
    actions->pauseTarget(root);
    pauseBelow(root, kept);
}

void SubtreePause::pauseBelow(Node* node, const std::vector<Node*>& kept) {
    for (Node* child : node->getChildren()) {
        if (std::find(kept.begin(), kept.end(), child) != kept.end()) {
            continue;
        }
        // A node paused earlier is not listed, so resume leaves it alone, but its children are
        // still visited.
        if (!child->isPaused()) {
            child->pause();
            _paused.emplace_back(child);
        }
        pauseBelow(child, kept);
    }
}

void SubtreePause::resume() {
    if (!_root) {
        return;
    }
    // Local references keep the root and the listed nodes alive until this call ends, even if
    // resuming one drops another.
    RefPtr<Node> root = std::move(_root);
    std::vector<RefPtr<Node>> paused = std::move(_paused);
    _paused.clear();
    // The Director may be gone at shut-down; nothing runs then anyway.
    Director* director = Director::existingInstance();
    if (!director) {
        return;
    }
    for (RefPtr<Node>& node : paused) {
        node->resume();
    }
    {
        if (_rootTimers && root->isRunning()) {
            director->getScheduler()->resumeTarget(root.get());
        }
        if (_rootActions && root->isRunning()) {
            director->getActionManager()->resumeTarget(root.get());
        }
    }
}

}  // namespace engine
