#pragma once

#include <unordered_map>
#include <cstddef>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps the running actions of every node, once per frame from the scheduler.
// It keeps the actions it runs and, while a node has actions, the node itself, so a node
// that removes itself from an action's call-back lives until the step is over. Actions may
// be added and removed from inside any step.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    size_t getNumberOfRunningActions() const;

    void update(float dt);

private:
    struct Entry {
        RefPtr<Node> target;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    void purgeEmpty();

    std::unordered_map<const Node*, Entry*> _entries;
    std::vector<Entry*> _order;  // targets in the order they got their first action
    bool _updating = false;
};

}  // namespace engine
