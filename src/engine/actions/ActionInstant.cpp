/*
 * Applies changes that take no time: calling a function, showing, hiding or removing a node,
 * placing it or mirroring its picture. When stepped directly, an action runs update(1) once per
 * start, guarded by _done; a composite action calls update() itself and bypasses that guard. The
 * update methods here ignore the fraction and do nothing without a target.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"  // Sprite.h needs it first
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- ActionInstant ---

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Clearing the flag lets the same object be started and applied again.
    _done = false;
}

void ActionInstant::step(float) {
    if (_done) {
        return;
    }
    // Set before update(1), because a call-back in there may start this action again; setting it
    // afterwards would mark the new run as done.
    _done = true;
    update(1);
}

// --- CallFunc ---

bool CallFunc::initWithFunction(std::function<void(Node*)> function) {
    // Refused here because calling an empty std::function in update() would throw
    // std::bad_function_call.
    if (!function) {
        log("CallFunc: no function to call; the action is not made");
        return false;
    }
    _function = std::move(function);
    return true;
}

void CallFunc::update(float) {
    if (_target) {
        // The call-back may drop the last reference to this action.
        RefPtr<CallFunc> keepAlive(this);
        _function(_target);
    }
}

CallFunc* CallFunc::clone() const {
    auto* action = new CallFunc;
    // The copy gets its own std::function, copied along with whatever the callable captured by
    // value.
    return finishCreate(action, action->initWithFunction(_function));
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

// --- Show, Hide, ToggleVisibility ---

Show* Show::create() {
    return finishCreate(new Show, true);
}

void Show::update(float) {
    if (_target) {
        _target->setVisible(true);
    }
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return finishCreate(new Hide, true);
}

void Hide::update(float) {
    if (_target) {
        _target->setVisible(false);
    }
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

ToggleVisibility* ToggleVisibility::create() {
    return finishCreate(new ToggleVisibility, true);
}

void ToggleVisibility::update(float) {
    if (_target) {
        // Works from the visibility at this moment, so two toggles in a row cancel out.
        _target->setVisible(!_target->isVisible());
    }
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

// Toggling again undoes a toggle, so the reverse is the same kind of action.
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

// --- RemoveSelf ---

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf;
    return finishCreate(action, action->init(cleanup));
}

bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (_target) {
        // May detach the target in the middle of a running sequence; with clean-up its actions
        // stop too, so nothing here touches _target afterwards.
        _target->removeFromParentAndCleanup(_cleanup);
    }
}

RemoveSelf* RemoveSelf::clone() const {
    return create(_cleanup);
}

// --- Place ---

Place* Place::create(const Vec2& position) {
    auto* action = new Place;
    return finishCreate(action, action->initWithPosition(position));
}

bool Place::initWithPosition(const Vec2& position) {
    _position = position;
    return true;
}

void Place::update(float) {
    if (_target) {
        _target->setPosition(_position);
    }
}

Place* Place::clone() const {
    return create(_position);
}

// --- FlipX ---

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX;
    return finishCreate(action, action->initWithFlipX(flipped));
}

bool FlipX::initWithFlipX(bool flipped) {
    _flipped = flipped;
    return true;
}

void FlipX::update(float) {
    if (!_target) {
        return;
    }
    // Only a Sprite has a picture to flip; for another node the action logs a line and still
    // counts as done.
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
        sprite->setFlippedX(_flipped);
    } else {
        log("FlipX: the target node is not a sprite; there is no picture to mirror");
    }
}

FlipX* FlipX::clone() const {
    return create(_flipped);
}

FlipX* FlipX::reverse() const {
    // Undoes the flip by setting the opposite state, not the state the sprite had before: the
    // reverse of FlipX(true) leaves the sprite unmirrored.
    return create(!_flipped);
}

}  // namespace engine
