/*
 * Turns touches and keys into calls on the registered listeners. A dispatch takes a sorted
 * snapshot of the active listeners and walks it until one swallows the event. The Touch for an id
 * is kept in _touches from its begin to its end, and the id in a listener's claimed set sends the
 * later phases back to it. Handlers may remove listeners or dispatch again, so removal only marks
 * an entry while _dispatching is above zero, and purge() erases the marked ones once the outermost
 * dispatch is done.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Gamepad.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->_registered) {
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    listener->_registered = true;
    listener->_removed = false;
    listener->_orderOfArrival = ++_arrivals;
    _listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Zero is refused because the sort takes priority 0 to mean a node listener and would read the
    // null _node.
    if (!listener || priority == 0 || listener->_registered) {
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_registered = true;
    listener->_removed = false;
    listener->_orderOfArrival = ++_arrivals;
    _listeners.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    listener->_removed = true;
    listener->_registered = false;
    listener->_node = nullptr;
    // This may drop the last reference to the listener, so nothing may touch it afterwards.
    purge();
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    for (auto& l : _listeners) {
        // Only the node's own listeners match; those of its children stay.
        if (l->_node == node && !l->_removed) {
            l->_removed = true;
            l->_registered = false;
            l->_node = nullptr;
        }
    }
    purge();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : _listeners) {
        l->_removed = true;
        l->_registered = false;
        l->_node = nullptr;
    }
    purge();
}

size_t EventDispatcher::getListenerCount() const {
    // Entries marked as removed can still be in the list during a dispatch, so its size would
    // count too many.
    return std::count_if(_listeners.begin(), _listeners.end(),
                         [](const RefPtr<EventListener>& l) { return !l->_removed; });
}

void EventDispatcher::purge() {
    // With a dispatch nested in a handler, the inner one brings the count from 2 to 1 and returns
    // here; the outer one reaches 0 and erases.
    if (_dispatching > 0) {
        return;
    }
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                    [](const RefPtr<EventListener>& l) { return l->_removed; }),
                     _listeners.end());
}

// Tested once, when the snapshot is built: a listener that an earlier handler disables still gets
// the current event, while a removed one is skipped in the dispatch loop. A fixed-priority
// listener has no node and needs only to be enabled.
bool EventDispatcher::isListenerActive(const EventListener* listener) const {
    if (listener->_removed || !listener->_enabled) {
        return false;
    }
    const Node* node = listener->_node;
    if (!node) {
        return true;
    }
    if (!node->isRunning() || node->isPaused()) {
        return false;
    }
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(int type) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene) {
        int counter = 0;
        // The nodes are renumbered for each event, so that the sort follows the scene tree as it
        // stands now.
        scene->assignVisitOrder(counter);
    }
    std::vector<EventListener*> out;
    for (auto& l : _listeners) {
        if (static_cast<int>(l->_type) == type && isListenerActive(l.get())) {
            out.push_back(l.get());
        }
    }
    // Priorities 3, 0, -1 and -5 get ranks 2, 1, 0 and 0, so they are asked in the order -5, -1,
    // the node listener, 3.
    auto rank = [](const EventListener* l) {
        return l->_fixedPriority < 0 ? 0 : (l->_fixedPriority == 0 ? 1 : 2);
    };
    std::stable_sort(out.begin(), out.end(), [&](const EventListener* a, const EventListener* b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) {
            return ra < rb;
        }
        if (ra == 1) {
            int va = a->_node->getVisitOrder(), vb = b->_node->getVisitOrder();
            if (va != vb) {
                return va > vb;  // topmost first
            }
            // Listeners with the same visit number, such as two on one node, go newest first.
            // Equal fixed priorities compare as equal below, and the stable sort leaves them
            // oldest first.
            return a->_orderOfArrival > b->_orderOfArrival;
        }
        return a->_fixedPriority < b->_fixedPriority;
    });
    return out;
}

void EventDispatcher::dispatchSecondaryClick(const Vec2& location) {
    dispatchTouchEvent(TouchPhase::Began, kSecondaryTouchId, location, true);
    dispatchTouchEvent(TouchPhase::Ended, kSecondaryTouchId, location, true);
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
    dispatchTouchEvent(phase, id, location, false);
}

void EventDispatcher::dispatchTouchEvent(TouchPhase phase, int id, const Vec2& location,
                                         bool secondary) {
    if (!_enabled) {
        return;
    }
    RefPtr<Touch> touch;
    if (phase == TouchPhase::Began) {
        // The mouse or a finger: the controller is not what the player uses now.
        Gamepad::getInstance()->noteOtherInput();
        touch = Touch::create(id, location, secondary);
        _touches[id] = touch;
    } else {
        auto it = _touches.find(id);
        if (it == _touches.end()) {
            return;  // a move or end without a begin (e.g. the press started off-window)
        }
        touch = it->second;
        touch->moveTo(location);
        if (phase != TouchPhase::Moved) {
            // The local reference keeps the Touch for the handlers below. With the entry already
            // gone, a handler that calls cancelAllTouches() does not cancel this touch again.
            _touches.erase(it);
        }
    }

    ++_dispatching;
    // Keep the listeners alive while their handlers run, even if they remove themselves.
    std::vector<RefPtr<EventListener>> keep;
    for (EventListener* l :
         orderedListeners(static_cast<int>(EventListener::Type::TouchOneByOne))) {
        keep.emplace_back(l);
    }
    for (auto& base : keep) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (l->_removed) {
            continue;
        }
        bool claimedHere = false;
        if (phase == TouchPhase::Began) {
            // A listener without onTouchBegan cannot claim, so it gets none of the later phases
            // either.
            if (l->onTouchBegan && l->onTouchBegan(touch.get())) {
                l->_claimed.insert(id);
                claimedHere = true;
            }
        } else if (l->_claimed.count(id)) {
            claimedHere = true;
            if (phase != TouchPhase::Moved) {
                // The claim is dropped before the handler runs, so hasClaimed() is already false
                // inside onTouchEnded and onTouchCancelled.
                l->_claimed.erase(id);
            }
            auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                            : phase == TouchPhase::Ended ? l->onTouchEnded
                                                         : l->onTouchCancelled;
            if (handler) {
                handler(touch.get());
            }
        }
        // Swallowing needs a claim: a swallowing listener that declines the touch lets it pass. If
        // A claims without swallowing and B below it claims and swallows, moves reach A and then
        // B, and C under them is never asked.
        if (claimedHere && l->_swallowTouches) {
            break;
        }
    }
    --_dispatching;
    purge();
}

void EventDispatcher::cancelAllTouches() {
    // Copied first because each cancel erases its entry from _touches, which would break a loop
    // over the map. If a handler ends another touch meanwhile, the later cancel for that id finds
    // no entry and does nothing.
    std::vector<std::pair<int, Vec2>> open;
    for (auto& [id, touch] : _touches) {
        open.emplace_back(id, touch->getLocation());
    }
    for (auto& [id, where] : open) {
        dispatchTouch(TouchPhase::Cancelled, id, where);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!_enabled) {
        return;
    }
    ++_dispatching;
    std::vector<RefPtr<EventListener>> keep;
    for (EventListener* l : orderedListeners(static_cast<int>(EventListener::Type::Keyboard))) {
        keep.emplace_back(l);
    }
    for (auto& base : keep) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (l->_removed) {
            continue;
        }
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) {
            handler(key);
        }
        // This holds even when no handler is set for this direction of the key.
        if (l->isSwallowKeys()) {
            break;
        }
    }
    --_dispatching;
    purge();
}

}  // namespace engine
