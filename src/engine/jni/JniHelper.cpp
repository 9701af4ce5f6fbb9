/*
 * Keeps one process-wide VM pointer and does the string and exception work around calls into Java.
 * Text crosses as UTF-16 in both directions and is converted to and from UTF-8 on the native side.
 * A failed string creation goes through clearException, which uses describe and toString to word
 * its log line.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// The throwable's own toString(), or "" when that cannot be had (it throws itself, or
// there is no memory); leaves no exception pending.
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text;
    jclass objectClass = env->FindClass("java/lang/Object");
    // Looked up on Object, yet the call still runs the throwable's own override.
    jmethodID toStringMethod =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toStringMethod) {
        auto description = static_cast<jstring>(env->CallObjectMethod(error, toStringMethod));
        // After a throw the returned reference means nothing, so the text stays empty.
        if (!env->ExceptionCheck()) {
            text = JniHelper::toString(env, description);
        }
        if (description) {
            env->DeleteLocalRef(description);
        }
    }
    env->ExceptionClear();
    if (objectClass) {
        env->DeleteLocalRef(objectClass);
    }
    return text;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, kVersion) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
    jthrowable error = env->ExceptionOccurred();
    if (!error) {
        return false;
    }
    // Must come before describe: JNI forbids looking up classes or calling methods while an
    // exception is pending.
    env->ExceptionClear();
    std::string description = describe(env, error);
    env->DeleteLocalRef(error);
    log("%s threw %s; it is cleared and the game goes on", what,
        description.empty() ? "an exception that cannot describe itself" : description.c_str());
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
    // NewStringUTF would want the VM's modified UTF-8, which differs for NULs and for
    // characters beyond the basic plane: UTF-16 is exact.
    const std::u16string units = utf8::toUtf16(text);
    // The length counts UTF-16 units, not characters: "A" followed by U+1F600 is passed as 3
    // units.
    jstring string = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                    static_cast<jsize>(units.size()));
    if (!string) {
        clearException(env, "JniHelper: making a Java string");
    }
    return string;
}

std::string JniHelper::toString(JNIEnv* env, jstring text) {
    if (!text) {
        return "";
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies into our own buffer, so there is nothing to release to the VM afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf8::fromUtf16(units);
}

}  // namespace engine
