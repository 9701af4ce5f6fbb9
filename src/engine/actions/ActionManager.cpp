#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Entry* e : _order) {
        delete e;
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    Entry*& entry = _entries[target];
    if (!entry) {
        entry = new Entry;
        entry->target = target;
        entry->paused = paused;
        _order.push_back(entry);
    }
    entry->actions.emplace_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    auto it = _entries.find(action->getOriginalTarget());
    if (it == _entries.end()) {
        return;
    }
    for (auto& a : it->second->actions) {
        if (a.get() == action) {
            a.reset();
            break;
        }
    }
    purgeEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = _entries.find(target);
    if (it == _entries.end()) {
        return;
    }
    for (auto& a : it->second->actions) {
        if (a && a->getTag() == tag) {
            a.reset();
            break;
        }
    }
    purgeEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = _entries.find(target);
    if (it == _entries.end()) {
        return;
    }
    for (auto& a : it->second->actions) {
        a.reset();
    }
    purgeEmpty();
}

void ActionManager::removeAllActions() {
    for (Entry* e : _order) {
        for (auto& a : e->actions) {
            a.reset();
        }
    }
    purgeEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = _entries.find(target);
    if (it == _entries.end()) {
        return nullptr;
    }
    for (const auto& a : it->second->actions) {
        if (a && a->getTag() == tag) {
            return a.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = _entries.find(target);
    if (it == _entries.end()) {
        return 0;
    }
    return std::count_if(it->second->actions.begin(), it->second->actions.end(),
                         [](const RefPtr<Action>& a) { return bool(a); });
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Entry* e : _order) {
        n += getNumberOfRunningActionsInTarget(e->target.get());
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = _entries.find(target);
    if (it != _entries.end()) {
        it->second->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    auto it = _entries.find(target);
    if (it != _entries.end()) {
        it->second->paused = false;
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    // Entries added during this step wait for the next frame.
    size_t entryCount = _order.size();
    for (size_t i = 0; i < entryCount; ++i) {
        Entry* e = _order[i];
        if (e->paused || !e->target) {
            continue;
        }
        RefPtr<Node> keepTarget = e->target;
        size_t actionCount = e->actions.size();
        for (size_t j = 0; j < actionCount; ++j) {
            RefPtr<Action> action = e->actions[j];
            if (!action) {
                continue;
            }
            action->step(dt);
            // The step may have stopped it (or everything on the target).
            if (j < e->actions.size() && e->actions[j].get() == action.get() &&
                action->isDone()) {
                action->stop();
                e->actions[j].reset();
            }
            if (e->paused) {
                break;
            }
        }
    }
    _updating = false;
    purgeEmpty();
}

void ActionManager::purgeEmpty() {
    if (_updating) {
        return;
    }
    std::vector<Entry*> kept;
    kept.reserve(_order.size());
    std::vector<RefPtr<Node>> released;
    for (Entry* e : _order) {
        auto& acts = e->actions;
        acts.erase(std::remove_if(acts.begin(), acts.end(),
                                  [](const RefPtr<Action>& a) { return !a; }),
                   acts.end());
        if (acts.empty()) {
            _entries.erase(e->target.get());
            released.push_back(e->target);
            delete e;
        } else {
            kept.push_back(e);
        }
    }
    _order.swap(kept);
    // Targets are released only now, after the bookkeeping is consistent.
    for (auto& node : released) {
        if (node) {
            node->retain();
            node->autorelease();
        }
    }
}

}  // namespace engine
