#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

class EventListener;
class Node;
class Touch;
enum class KeyCode;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches and keys to listeners. Touch listeners are asked in this order: fixed
// priority below 0 (lowest first), then node listeners by the nodes' drawing order,
// topmost first, then fixed priority above 0. Listeners of nodes that are not running,
// paused, or hidden (themselves or an ancestor) are skipped. Listeners may be added and
// removed from inside a handler; a removed one is not called again. Keys go to keyboard
// listeners in the same order; a swallowing one keeps them from those below.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that is the scene graph's place)
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // A touch with the given id at a design point. The dispatcher keeps the Touch object
    // from began to ended/cancelled. A touch that begins ends the game controller's use.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
    // A click of the mouse's secondary button: a secondary touch that begins and ends at
    // `location` at once, on its own id, so a primary touch in progress is not disturbed.
    void dispatchSecondaryClick(const Vec2& location);
    static constexpr int kSecondaryTouchId = 1000;
    void dispatchKey(KeyCode key, bool pressed);
    // Cancels every touch in progress (focus loss).
    void cancelAllTouches();

    size_t getListenerCount() const;

private:
    void dispatchTouchEvent(TouchPhase phase, int id, const Vec2& location, bool secondary);
    std::vector<EventListener*> orderedListeners(int type);
    bool isListenerActive(const EventListener* listener) const;
    void purge();

    std::vector<RefPtr<EventListener>> _listeners;
    std::map<int, RefPtr<Touch>> _touches;
    unsigned int _arrivals = 0;
    int _dispatching = 0;
    bool _enabled = true;
};

}  // namespace engine
