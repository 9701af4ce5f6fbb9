#pragma once

#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Freezes a part of the scene: the timers and actions of a node and of every node below it
// stop where they are and go on from there when resumed, as if no time had passed. Nodes
// named as kept (with what lies below them) go on running. The root itself keeps taking
// input (only its timers and actions stop), so a paused play scene still hears the key that
// resumes it. What was paused before is left paused on resume; nodes added while frozen run.
class SubtreePause {
public:
    SubtreePause() = default;
    ~SubtreePause();
    SubtreePause(const SubtreePause&) = delete;
    SubtreePause& operator=(const SubtreePause&) = delete;

    // Does nothing while frozen already.
    void pause(Node* root, const std::vector<Node*>& kept);
    void resume();
    bool isPaused() const { return _root != nullptr; }

private:
    void pauseBelow(Node* node, const std::vector<Node*>& kept);

    RefPtr<Node> _root;
    bool _rootTimers = false;   // the root's timers were running and were stopped here
    bool _rootActions = false;  // likewise its actions
    std::vector<RefPtr<Node>> _paused;
};

}  // namespace engine
