// The library's load hook: the Java runtime calls it when the host loads the game library.

#include <jni.h>

#include <memory>

#include "app/jni/and_normal.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "services/ThirdPartyFactory.h"

// Hands the VM to the engine's Java bridge and makes the host's bridge the platform object,
// before anything of the game runs. The usage-statistics client runs in native code alone
// and needs no VM. Returns the JNI version the library needs, or -1 (the load fails) when
// the VM gives no environment of that version.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    JNIEnv* env = engine::JniHelper::getEnv();
    if (!env) {
        engine::log(
            "JNI_OnLoad: the Java VM gives no JNI environment of version %#x; the "
            "game library cannot run in it",
            static_cast<unsigned>(engine::JniHelper::kVersion));
        engine::JniHelper::setJavaVM(nullptr);
        return -1;
    }
    (void)ThirdPartyFactory::Inst()->installHostBridge(
        std::make_unique<and_normal>(env, TIDECATCH_HOST_ACTIVITY));
    return engine::JniHelper::kVersion;
}
