#pragma once

#include <functional>
#include <set>

#include "engine/base/Ref.h"

namespace engine {

class Node;
class Touch;
enum class KeyCode;

// A receiver of input events registered with the EventDispatcher, either tied to a node
// (asked in the node's drawing order, topmost first, while the node runs) or with a fixed
// priority.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    bool _removed = false;
    Node* _node = nullptr;  // not retained: the node removes its listeners when it goes
    int _fixedPriority = 0;
    unsigned int _orderOfArrival = 0;
};

// Single-touch listener: onTouchBegan returns true to claim the touch; moved, ended and
// cancelled then go to the claimer. A swallowing listener that claims a touch keeps it
// from the listeners below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool hasClaimed(int touchId) const { return _claimed.count(touchId) != 0; }

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool _swallowTouches = false;
    std::set<int> _claimed;
};

// Key listener. Listeners are asked in the same order as touch listeners (topmost node
// first); a swallowing listener takes every key it is asked about, pressed and released,
// and keeps it from the listeners below (a dialog that consumes keys keeps the back key from
// the play scene under it).
// Swallowing is read after the handler has run, so a handler may decide key by key
// (setSwallowKeys from inside it) whether the key goes on.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    void setSwallowKeys(bool swallow) { _swallowKeys = swallow; }
    bool isSwallowKeys() const { return _swallowKeys; }

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool _swallowKeys = false;
};

}  // namespace engine
