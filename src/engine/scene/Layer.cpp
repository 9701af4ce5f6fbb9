/*
 * Gives a screen-sized node optional touch and keyboard input by forwarding dispatcher events to
 * virtual methods that subclasses override. Whether a kind of input is on is recorded only by its
 * listener pointer: enabling creates and registers a listener, disabling removes it. The swallow
 * flags are stored separately, so they can be set before or after enabling.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer;
    return finishCreate(layer, layer->init());
}

Layer::~Layer() {
    // The listeners' callbacks capture this layer, so they must leave the dispatcher before it is
    // gone. existingInstance may give null, in which case there is no dispatcher to tell.
    if (Director* director = Director::existingInstance()) {
        if (_touchListener) {
            director->getEventDispatcher()->removeEventListener(_touchListener);
        }
        if (_keyboardListener) {
            director->getEventDispatcher()->removeEventListener(_keyboardListener);
        }
    }
}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Asking for the current state does nothing, which keeps a second enable from registering a
    // second listener.
    if (enabled == static_cast<bool>(_touchListener)) {
        return;
    }
    if (!enabled) {
        // Removal comes before the reset, while the pointer still names the listener to remove.
        dispatcher->removeEventListener(_touchListener);
        _touchListener.reset();
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    // A new listener is made on each enable, so the stored flag has to be handed over again.
    listener->setSwallowTouches(_swallowsTouches);
    listener->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
}

void Layer::setSwallowsTouches(bool swallows) {
    _swallowsTouches = swallows;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallows);
    }
}

void Layer::setSwallowsKeys(bool swallows) {
    _swallowsKeys = swallows;
    if (_keyboardListener) {
        _keyboardListener->setSwallowKeys(swallows);
    }
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled == static_cast<bool>(_keyboardListener)) {
        return;
    }
    if (!enabled) {
        dispatcher->removeEventListener(_keyboardListener);
        _keyboardListener.reset();
        return;
    }
    auto* listener = EventListenerKeyboard::create();
    // Called through this, so a subclass's override is the one that runs.
    listener->onKeyPressed = [this](KeyCode k) { onKeyPressed(k); };
    listener->onKeyReleased = [this](KeyCode k) { onKeyReleased(k); };
    listener->setSwallowKeys(_swallowsKeys);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    _keyboardListener = listener;
}

// The answer goes back to the dispatcher through the callback set in setTouchEnabled. It is false
// by default, so a layer that wants to claim a touch must override this and return true.
bool Layer::onTouchBegan(Touch*) {
    return false;
}
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}
void Layer::onKeyPressed(KeyCode) {}
void Layer::onKeyReleased(KeyCode) {}

}  // namespace engine
