#pragma once

#include <jni.h>

#include <string>

namespace engine {

// The engine's bridge to the Java VM of the host that loaded the program. It keeps the VM
// the library's load hook hands over and offers what every call into Java needs: the
// calling thread's environment (JniEnvScope attaches a thread the VM does not know),
// strings both ways, and the handling of Java exceptions, which are never left pending.
class JniHelper {
public:
    // The JNI version the engine asks the VM for.
    static constexpr jint kVersion = JNI_VERSION_1_4;

    // From the load hook; nullptr forgets the VM.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The calling thread's environment; nullptr without a VM, or on a thread the VM does
    // not know.
    static JNIEnv* getEnv();

    // Clears a pending exception and logs "<what> threw <the exception>; ...". True when
    // one was pending.
    static bool clearException(JNIEnv* env, const char* what);
    // A new local reference to a Java string of the UTF-8 text (bytes that are not UTF-8
    // become U+FFFD; NULs are kept); nullptr when the VM cannot make one (logged).
    static jstring newString(JNIEnv* env, const std::string& text);
    // The text of a Java string in UTF-8; "" for null.
    static std::string toString(JNIEnv* env, jstring text);
};

}  // namespace engine
