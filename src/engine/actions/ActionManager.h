#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Steps the running actions of every node, once per frame from the scheduler (before the
// timers). Targets step in the order they got their first action, and each target's
// actions in the order they were run.
//
// It keeps the actions it runs and, while a node has actions, the node itself, so a node
// that removes itself from an action's call-back lives until the end of the frame. Actions
// may be run and removed from inside any step: an action run during a step makes its first
// step in the next frame, and a removed action never steps again. Every action that is
// removed before it finished gets its stop().
//
// Removal only clears a slot; the slots and targets left empty are tidied once, at the end
// of the next frame's step, so removing many actions costs no more than stepping them.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. A target that has actions already keeps its paused state;
    // a new one takes `paused`. An action that is running already is logged and ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // The first of the target's actions with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every target that is not paused by dt seconds.
    void update(float dt);

private:
    struct Slot {
        RefPtr<Action> action;    // null once removed
        unsigned long firstStep;  // the first update() that steps it
    };
    struct Entry {
        RefPtr<Node> target;        // null once the entry is dead
        std::vector<Slot> actions;  // in the order they were run
        size_t running = 0;         // slots that hold an action
        bool paused = false;
        bool tidyPending = false;  // listed in _untidy
    };

    Entry* findEntry(const Node* target) const;
    // Empties the slot (the action is stopped by the caller). During a step the action is
    // kept until the step is over: it may be the one stepping.
    void clearSlot(Entry* entry, size_t index);
    // Drops an entry's empty slots, and the entry itself once it has no action left.
    void tidy(Entry* entry);

    std::unordered_map<const Node*, Entry*> _entries;  // live entries only
    std::vector<Entry*> _order;                        // live and dead entries, in arrival order
    std::vector<Entry*> _untidy;                 // entries with empty slots, to tidy after the step
    std::vector<RefPtr<Action>> _removedInStep;  // released once the step is over
    size_t _deadEntries = 0;                     // dead entries still in _order
    unsigned long _steps = 0;                    // update() calls begun
    bool _updating = false;
};

}  // namespace engine
