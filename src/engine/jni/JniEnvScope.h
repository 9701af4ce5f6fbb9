#pragma once

#include <jni.h>

namespace engine {

// The calling thread's JNI environment for as long as the scope lasts. A thread the VM does
// not know yet (one the program started itself) is attached for the scope and detached
// again when it ends; a thread that was attached already stays as it was.
class JniEnvScope {
public:
    JniEnvScope();
    ~JniEnvScope();
    JniEnvScope(const JniEnvScope&) = delete;
    JniEnvScope& operator=(const JniEnvScope&) = delete;

    // nullptr when there is no VM or the thread cannot be attached (logged).
    JNIEnv* env() const { return _env; }
    // True when this scope attached the thread (and will detach it).
    bool attachedHere() const { return _attachedHere; }

private:
    JavaVM* _vm = nullptr;
    JNIEnv* _env = nullptr;
    bool _attachedHere = false;
};

}  // namespace engine
