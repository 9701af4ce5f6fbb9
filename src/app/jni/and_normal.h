#pragma once

#include <jni.h>

#include <mutex>
#include <optional>
#include <string>

#include "services/AnalyticsSettings.h"
#include "services/IPlatformBridge.h"

// The Java host's services (the phone application's side): vibration, system toasts,
// closing the application, and the analytics key and channel, each a static method of the
// host's main activity class. The class is looked up once, when the library is loaded and
// on the thread that loads it (there the VM sees the host's own classes); each method on
// its first use. What the host lacks does nothing and is logged once; the two getters then
// give the analytics settings (AnalyticsSettings), as they do when the host's getter
// fails. An exception thrown by the host is cleared and logged, and the game goes on. Any
// thread may call: one the VM does not know is attached for the call.
class and_normal : public IPlatformBridge {
public:
    // `hostClass`: the fully qualified class name with dots ("org.tidecatch.TidecatchActivity").
    and_normal(JNIEnv* env, const std::string& hostClass);
    ~and_normal() override;
    and_normal(const and_normal&) = delete;
    and_normal& operator=(const and_normal&) = delete;

    // Saves the player record, then asks the host to close.
    void exitGame() override;
    void showToast(const std::string& text) override;
    void showVibrate(int milliseconds) override;
    std::string getUmengKey() override;
    std::string getUmengChanel() override;

private:
    enum Method { VIBRATE, SHOW_TOAST, EXIT_GAME, GET_UMENG_CHANEL, GET_UMENG_KEY, METHOD_COUNT };

    // The method's id, looked up on its first use; nullptr when the host lacks it or its
    // class (said once in the log).
    jmethodID method(JNIEnv* env, Method which);
    // Calls a void host method with at most one argument, when the host has it.
    void callVoid(Method which, const jvalue* argument);
    // The text the host's getter returns, or the analytics setting when it cannot.
    std::string callGetter(Method which, std::string AnalyticsSettings::*setting);
    // Logs "<what> threw ..." for the method and clears the exception; true when one was
    // pending.
    bool clearHostException(JNIEnv* env, Method which) const;

    std::string _hostClassName;   // with dots
    jclass _hostClass = nullptr;  // a global reference; nullptr when the host lacks it

    std::mutex _mutex;  // guards what follows: any thread may call
    jmethodID _methods[METHOD_COUNT] = {};
    bool _looked[METHOD_COUNT] = {};  // looked up (and, when missing, logged)
    bool _missingClassLogged = false;
    std::optional<AnalyticsSettings> _settings;  // read on first need
};
