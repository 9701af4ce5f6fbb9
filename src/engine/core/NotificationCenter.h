#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications: observers register a call-back under a name for a target; post()
// calls every observer of the name, in the order they registered. Observers may be added
// or removed from inside a call-back.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();
    static void destroyInstance();

    // One observer per target and name; a second registration is ignored.
    void addObserver(void* target, const Callback& callback, const std::string& name);
    void removeObserver(void* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    bool hasObserver(void* target, const std::string& name) const;

private:
    struct Observer {
        void* target;
        std::string name;
        Callback callback;
        bool removed = false;
    };
    void purge();

    std::vector<Observer> _observers;
    int _posting = 0;
};

}  // namespace engine
