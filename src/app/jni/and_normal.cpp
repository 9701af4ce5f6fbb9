/*
 * Reaches the Java host's static methods through JNI, with one table of names and signatures
 * behind the lookups and the log texts. The constructor resolves the host class into a global
 * reference; later calls open a JniEnvScope for their thread, take a method id from the cache,
 * call the host and clear an exception it left. Void calls end quietly when there is no id, while
 * the getters fall back to settings loaded once. The mutex covers the caches and the settings and
 * is released before a host method is called.
 */
#include "app/jni/and_normal.h"

#include <algorithm>
#include <iterator>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "engine/jni/JniEnvScope.h"
#include "engine/jni/JniHelper.h"

namespace {

// The host's static methods, in the order of and_normal::Method: the name, the signature
// and what the game does without it.
struct HostMethod {
    const char* name;
    const char* signature;
    const char* without;
};
constexpr HostMethod kHostMethods[] = {
    {"vibrate", "(I)V", "the device does not vibrate"},
    {"showToast", "(Ljava/lang/String;)V", "toasts are not shown"},
    {"exitGame", "()V", "exitGame leaves the closing to the host"},
    {"getUmengChanel", "()Ljava/lang/String;", "the built-in channel is used"},
    {"getUmengKey", "()Ljava/lang/String;", "the built-in key is used"},
};

}  // namespace

and_normal::and_normal(JNIEnv* env, const std::string& hostClass) : _hostClassName(hostClass) {
    // Catches a table and an enum of different lengths when compiling. Two swapped rows would
    // still pass, so a new method must take the same position in both.
    static_assert(std::size(kHostMethods) == METHOD_COUNT);
    std::string path = hostClass;
    // FindClass wants slashes: "org.tidecatch.TidecatchActivity" becomes
    // "org/tidecatch/TidecatchActivity".
    std::replace(path.begin(), path.end(), '.', '/');
    jclass found = env->FindClass(path.c_str());
    if (!found) {
        // The missing class is said once, on the first call that needs it.
        env->ExceptionClear();
        return;
    }
    // The local reference from FindClass is good only on this thread and until the native call
    // returns; the global one serves later calls from other threads.
    _hostClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
}

and_normal::~and_normal() {
    if (!_hostClass) {
        return;
    }
    engine::JniEnvScope scope;
    if (JNIEnv* env = scope.env()) {
        env->DeleteGlobalRef(_hostClass);
    }
}

// The save comes first because nothing after the host call can be counted on once the application
// closes. It also happens when the host has no exitGame.
void and_normal::exitGame() {
    engine::log("and_normal::exitGame");
    GameData::getInstance()->save();
    callVoid(EXIT_GAME, nullptr);
}

// Opens its own scope because the Java string must be made and released on an attached thread,
// around the scope of callVoid. Asking for the method first avoids building a string for a host
// without toasts.
void and_normal::showToast(const std::string& text) {
    engine::JniEnvScope scope;
    JNIEnv* env = scope.env();
    if (!env || !method(env, SHOW_TOAST)) {
        return;
    }
    jvalue argument;
    argument.l = engine::JniHelper::newString(env, text);
    if (!argument.l) {
        return;
    }
    callVoid(SHOW_TOAST, &argument);
    env->DeleteLocalRef(argument.l);
}

void and_normal::showVibrate(int milliseconds) {
    jvalue argument;
    argument.i = static_cast<jint>(milliseconds);
    callVoid(VIBRATE, &argument);
}

std::string and_normal::getUmengKey() {
    return callGetter(GET_UMENG_KEY, &AnalyticsSettings::appKey);
}

std::string and_normal::getUmengChanel() {
    return callGetter(GET_UMENG_CHANEL, &AnalyticsSettings::channel);
}

jmethodID and_normal::method(JNIEnv* env, Method which) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_hostClass) {
        if (!_missingClassLogged) {
            _missingClassLogged = true;
            engine::log(
                "and_normal: the host class %s is missing; vibration, toasts and exit do "
                "nothing, and the analytics key and channel are the built-in ones",
                _hostClassName.c_str());
        }
        return nullptr;
    }
    // A separate flag is needed because nullptr is also a cached result: without it a missing
    // method would be looked up and logged again on each call.
    if (!_looked[which]) {
        _looked[which] = true;
        const HostMethod& wanted = kHostMethods[which];
        _methods[which] = env->GetStaticMethodID(_hostClass, wanted.name, wanted.signature);
        if (!_methods[which]) {
            // NoSuchMethodError: expected of a host that does without this service.
            env->ExceptionClear();
            engine::log("and_normal: the host class %s has no static %s%s; %s",
                        _hostClassName.c_str(), wanted.name, wanted.signature, wanted.without);
        }
    }
    return _methods[which];
}

void and_normal::callVoid(Method which, const jvalue* argument) {
    engine::JniEnvScope scope;
    JNIEnv* env = scope.env();
    jmethodID id = env ? method(env, which) : nullptr;
    if (!id) {
        return;
    }
    // The A form takes a pointer to an argument array. A "()V" method reads nothing from it, so
    // this zeroed value merely gives the call a valid pointer.
    jvalue none;
    none.j = 0;
    env->CallStaticVoidMethodA(_hostClass, id, argument ? argument : &none);
    (void)clearHostException(env, which);
}

// The setting is used in four cases: no environment, no method, an exception from the host, or a
// null result. An empty string from the host is a valid answer and is returned as it is.
std::string and_normal::callGetter(Method which, std::string AnalyticsSettings::*setting) {
    engine::JniEnvScope scope;
    JNIEnv* env = scope.env();
    jmethodID id = env ? method(env, which) : nullptr;
    if (id) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(_hostClass, id));
        // The exception is checked before the result is touched, since a call that threw has no
        // usable return value.
        if (!clearHostException(env, which)) {
            if (text) {
                std::string value = engine::JniHelper::toString(env, text);
                env->DeleteLocalRef(text);
                return value;
            }
            engine::log("and_normal: the host's %s gave null; the built-in value is used",
                        kHostMethods[which].name);
        }
    }
    // Loading under the lock keeps two threads from filling the settings at once, and the returned
    // string is copied before the lock is released.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_settings) {
        _settings = AnalyticsSettings::load();
    }
    return (*_settings).*setting;
}

bool and_normal::clearHostException(JNIEnv* env, Method which) const {
    if (!env->ExceptionCheck()) {
        return false;
    }
    const std::string what =
        "and_normal: the host's " + _hostClassName + "." + kHostMethods[which].name;
    return engine::JniHelper::clearException(env, what.c_str());
}
