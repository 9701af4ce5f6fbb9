/*
 * Supplies the default behaviour of an action: it binds to a node, counts as done at once, and its
 * step and update change nothing.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

std::nullptr_t Action::noReverse(const char* action) {
    log("%s: this action has no reverse; nothing is made", action);
    return nullptr;
}

}  // namespace engine
