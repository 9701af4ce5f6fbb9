/*
 * Finds the calling thread's JNI environment once, in the constructor, attaching the thread if the
 * VM does not know it, and undoes only its own attachment in the destructor.
 */
#include "engine/jni/JniEnvScope.h"

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace engine {

JniEnvScope::JniEnvScope() : _vm(JniHelper::getJavaVM()) {
    if (!_vm) {
        return;
    }
    void* env = nullptr;
    const jint state = _vm->GetEnv(&env, JniHelper::kVersion);
    // An inner scope on the same thread ends here, so only the outermost one detaches.
    if (state == JNI_OK) {
        _env = static_cast<JNIEnv*>(env);
        return;
    }
    if (state != JNI_EDETACHED) {
        log("JniEnvScope: the Java VM gives no JNI environment of version %#x (error %d)",
            static_cast<unsigned>(JniHelper::kVersion), static_cast<int>(state));
        return;
    }
    JavaVMAttachArgs args{JniHelper::kVersion, const_cast<char*>("tidecatch native"), nullptr};
    if (_vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        log("JniEnvScope: cannot attach this thread to the Java VM; the call into Java is "
            "skipped");
        return;
    }
    _env = static_cast<JNIEnv*>(env);
    _attachedHere = true;
}

// DetachCurrentThread acts on whichever thread calls it, so a scope must end on the thread that
// made it.
JniEnvScope::~JniEnvScope() {
    if (_attachedHere) {
        _vm->DetachCurrentThread();
    }
}

}  // namespace engine
