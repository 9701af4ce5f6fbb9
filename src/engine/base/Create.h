#pragma once

namespace engine {

// The end of every create(): `object` was just made with new, and `initialised` is what its
// init returned. An object whose init worked goes to the autorelease pool and is returned.
// One whose init failed is never deleted: its init may have handed it to an action, a timer
// or a parent that holds a reference of its own. A node is taken out of its parent and
// cleaned up (its actions and timers stop), then the creator's reference goes to the pool
// like any other, so the object goes at the end of the frame; nullptr is returned.
template <typename T>
[[nodiscard]] T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        if constexpr (requires { object->removeFromParentAndCleanup(true); }) {
            object->removeFromParentAndCleanup(true);
            object->cleanup();
        }
        object->autorelease();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
