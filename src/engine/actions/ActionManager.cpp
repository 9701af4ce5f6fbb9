#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry* entry : _order) {
        delete entry;
    }
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = _entries.find(target);
    return it == _entries.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (action->getTarget()) {
        log("ActionManager: an action that is running already was run again; it keeps "
            "running as it was");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        entry = new Entry;
        entry->target = target;
        entry->paused = paused;
        _entries.emplace(target, entry);
        _order.push_back(entry);
    }
    // Whether run between frames or from a call-back, its first step is the next update.
    entry->actions.push_back(Slot{action, _steps + 1});
    ++entry->running;
    action->startWithTarget(target);
}

void ActionManager::clearSlot(Entry* entry, size_t index) {
    --entry->running;
    if (!_updating) {
        entry->actions[index].action.reset();
        return;
    }
    _removedInStep.push_back(std::move(entry->actions[index].action));
    if (!entry->tidyPending) {
        entry->tidyPending = true;
        _untidy.push_back(entry);
    }
}

void ActionManager::tidy(Entry* entry) {
    if (!entry->target) {
        return;  // dead already
    }
    auto& actions = entry->actions;
    actions.erase(std::remove_if(actions.begin(), actions.end(),
                                 [](const Slot& slot) { return !slot.action; }),
                  actions.end());
    if (!actions.empty()) {
        return;
    }
    _entries.erase(entry->target.get());
    // The node may have no other owner: it goes at the end of the frame, not in the
    // middle of whatever removed its last action.
    entry->target->retain();
    entry->target->autorelease();
    entry->target.reset();
    ++_deadEntries;
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action.get() == action) {
            RefPtr<Action> removed = entry->actions[i].action;
            clearSlot(entry, i);
            removed->stop();
            if (!_updating) {
                tidy(entry);
            }
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) {
        return;
    }
    // The slots are cleared before any stop(): a stop may run or remove actions itself.
    std::vector<RefPtr<Action>> removed;
    removed.reserve(entry->running);
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i].action) {
            removed.push_back(entry->actions[i].action);
            clearSlot(entry, i);
        }
    }
    for (auto& action : removed) {
        action->stop();
    }
    if (!_updating) {
        tidy(entry);
    }
}

void ActionManager::removeAllActions() {
    std::vector<RefPtr<Node>> targets;
    for (Entry* entry : _order) {
        if (entry->target) {
            targets.push_back(entry->target);
        }
    }
    for (auto& target : targets) {
        removeAllActionsFromTarget(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = findEntry(target)) {
        for (const Slot& slot : entry->actions) {
            if (slot.action && slot.action->getTag() == tag) {
                return slot.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry ? entry->running : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : _entries) {
        count += entry->running;
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    if (_updating) {
        return;  // a step cannot run inside a step
    }
    _updating = true;
    ++_steps;
    // Targets and actions added during this step wait for the next one. Nothing is erased
    // or released until the step is over (entries keep their nodes, removed actions wait in
    // _removedInStep), so pointers and indices stay valid whatever the call-backs do.
    const size_t entryCount = _order.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* entry = _order[i];
        if (entry->paused || !entry->target) {
            continue;
        }
        const size_t actionCount = entry->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            Action* action = entry->actions[j].action.get();
            if (!action || entry->actions[j].firstStep > _steps) {
                continue;
            }
            action->step(dt);
            // The step may have removed it (and stopped it) already.
            if (entry->actions[j].action.get() == action && action->isDone()) {
                clearSlot(entry, j);
                action->stop();
            }
            if (entry->paused) {
                break;  // a call-back paused the node
            }
        }
    }
    for (Entry* entry : _untidy) {
        entry->tidyPending = false;
        tidy(entry);
    }
    _untidy.clear();
    if (_deadEntries > 0) {
        _order.erase(std::remove_if(_order.begin(), _order.end(),
                                    [](Entry* entry) {
                                        if (entry->target) {
                                            return false;
                                        }
                                        delete entry;
                                        return true;
                                    }),
                     _order.end());
        _deadEntries = 0;
    }
    _updating = false;
    // Last, as releasing an action may run any destructor (a call-back's captures).
    std::vector<RefPtr<Action>> removed;
    removed.swap(_removedInStep);
}

}  // namespace engine
