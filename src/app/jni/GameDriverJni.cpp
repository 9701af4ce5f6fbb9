// The native side of org.tidecatch.GameDriver: a Java host's tests start the game without a
// window, drive it and call the platform bridge as the game calls it.

#include <jni.h>

#include <string>
#include <thread>

#include "app/GameDriver.h"
#include "engine/jni/JniHelper.h"
#include "services/IPlatformBridge.h"
#include "services/ThirdPartyFactory.h"

namespace {

// The one game of the process; it lives as long as the process.
GameDriver* driver() {
    static GameDriver* instance = new GameDriver();
    return instance;
}

IPlatformBridge* bridge() {
    return ThirdPartyFactory::Inst()->platform();
}

std::string text(JNIEnv* env, jstring string) {
    return engine::JniHelper::toString(env, string);
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_tidecatch_GameDriver_start(JNIEnv* env, jclass,
                                                               jstring assetsDir, jstring dataDir,
                                                               jlong seed) {
    return driver()->start(text(env, assetsDir), text(env, dataDir), static_cast<long>(seed));
}

JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_advance(JNIEnv*, jclass, jdouble seconds) {
    driver()->advance(seconds);
}

JNIEXPORT jboolean JNICALL Java_org_tidecatch_GameDriver_click(JNIEnv*, jclass, jfloat x,
                                                               jfloat y) {
    return driver()->click(engine::Vec2(x, y));
}

JNIEXPORT jboolean JNICALL Java_org_tidecatch_GameDriver_clickNode(JNIEnv* env, jclass,
                                                                   jstring name) {
    return driver()->clickNode(text(env, name));
}

JNIEXPORT jstring JNICALL Java_org_tidecatch_GameDriver_dump(JNIEnv* env, jclass) {
    return engine::JniHelper::newString(env, driver()->dump());
}

JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_stop(JNIEnv*, jclass) {
    driver()->stop();
}

JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_showToast(JNIEnv* env, jclass,
                                                               jstring message) {
    bridge()->showToast(text(env, message));
}

JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_showVibrate(JNIEnv*, jclass,
                                                                 jint milliseconds) {
    bridge()->showVibrate(milliseconds);
}

JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_exitGame(JNIEnv*, jclass) {
    bridge()->exitGame();
}

JNIEXPORT jstring JNICALL Java_org_tidecatch_GameDriver_getUmengKey(JNIEnv* env, jclass) {
    return engine::JniHelper::newString(env, bridge()->getUmengKey());
}

JNIEXPORT jstring JNICALL Java_org_tidecatch_GameDriver_getUmengChanel(JNIEnv* env, jclass) {
    return engine::JniHelper::newString(env, bridge()->getUmengChanel());
}

// Every bridge operation `times` over within one native call, so that the VM sees any
// local reference that is not released.
JNIEXPORT void JNICALL Java_org_tidecatch_GameDriver_repeatBridgeCalls(JNIEnv* env, jclass,
                                                                       jint times,
                                                                       jstring message) {
    const std::string toast = text(env, message);
    IPlatformBridge* host = bridge();
    for (jint i = 0; i < times; ++i) {
        host->showToast(toast);
        host->showVibrate(static_cast<int>(i));
        (void)host->getUmengKey();
        (void)host->getUmengChanel();
    }
}

// A toast from a thread the VM does not know; true when that thread is detached again
// afterwards.
JNIEXPORT jboolean JNICALL Java_org_tidecatch_GameDriver_toastFromNativeThread(JNIEnv* env, jclass,
                                                                               jstring message) {
    const std::string toast = text(env, message);
    bool detachedAfter = false;
    std::thread caller([&] {
        bridge()->showToast(toast);
        detachedAfter = engine::JniHelper::getEnv() == nullptr;
    });
    caller.join();
    return detachedAfter;
}

}  // extern "C"
