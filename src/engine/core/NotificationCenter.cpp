/*
 * Calls the callbacks registered under a name when that name is posted. Callbacks may add, remove
 * or post again, so removal only marks entries while _posting is above zero, and the outermost
 * post erases them at its end.
 */
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {
namespace {
NotificationCenter* g_center = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!g_center) {
        g_center = new NotificationCenter;
    }
    return g_center;
}

void NotificationCenter::destroyInstance() {
    delete g_center;
    g_center = nullptr;
}

void NotificationCenter::addObserver(void* target, const Callback& callback,
                                     const std::string& name) {
    // One entry per target and name: a second add keeps the first callback. An entry marked as
    // removed does not count, so a callback can remove and add itself again.
    if (hasObserver(target, name)) {
        return;
    }
    _observers.push_back(Observer{target, name, callback});
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    for (Observer& o : _observers) {
        if (o.target == target && o.name == name) {
            o.removed = true;
        }
    }
    purge();
}

int NotificationCenter::removeAllObservers(void* target) {
    int n = 0;
    for (Observer& o : _observers) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    }
    purge();
    return n;
}

bool NotificationCenter::hasObserver(void* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(), [&](const Observer& o) {
        return !o.removed && o.target == target && o.name == name;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++_posting;
    size_t count = _observers.size();  // observers added while posting wait for the next post
    for (size_t i = 0; i < count; ++i) {
        if (!_observers[i].removed && _observers[i].name == name) {
            // Called through a copy, because an observer added by the callback can reallocate
            // _observers and destroy the stored function while it runs. The loop uses indices for
            // the same reason.
            Callback callback = _observers[i].callback;
            callback(object);
        }
    }
    --_posting;
    purge();
}

void NotificationCenter::purge() {
    // Erasing now would shift entries under the index and count of a running post.
    if (_posting > 0) {
        return;
    }
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                    [](const Observer& o) { return o.removed; }),
                     _observers.end());
}

}  // namespace engine
