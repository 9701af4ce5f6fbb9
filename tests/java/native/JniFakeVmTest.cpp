/*
 * Runs the library's load hook and JniEnvScope against a fake Java VM whose function table holds
 * just three entries. A test chooses the answers through envResult and attachResult, hands the VM
 * to the hook or to JniHelper, and then reads the counters and the captured log. The callbacks are
 * static and find their object through s_current, so only one FakeVm may be alive at a time.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/jni/JniEnvScope.h"
#include "engine/jni/JniHelper.h"

// Declared here so that a test can call the hook directly, as a VM does when it loads the library.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {

// A Java VM that only answers the invocation calls, in ways a real one rarely does: it may
// refuse an environment or an attachment. It counts attachments and detachments.
class FakeVm {
public:
    // The table is zeroed first, so any invocation call other than these three would go through a
    // null pointer.
    FakeVm() {
        _functions.GetEnv = &getEnv;
        _functions.AttachCurrentThread = &attach;
        _functions.DetachCurrentThread = &detach;
        _vm.functions = &_functions;
        s_current = this;
    }
    // JniHelper is cleared as well, or it would keep a pointer into this destroyed object.
    ~FakeVm() {
        s_current = nullptr;
        engine::JniHelper::setJavaVM(nullptr);
    }
    JavaVM* vm() { return &_vm; }

    jint envResult = JNI_EDETACHED;  // what GetEnv says of a thread it has not attached
    jint attachResult = JNI_OK;
    int attaches = 0;
    int detaches = 0;
    bool attached = false;

private:
    static jint JNICALL getEnv(JavaVM*, void** env, jint) {
        // Once attached, the thread is known whatever envResult says. That is how a nested scope
        // finds an environment while envResult is still JNI_EDETACHED.
        const jint result = s_current->attached ? JNI_OK : s_current->envResult;
        *env = result == JNI_OK ? &s_env : nullptr;
        return result;
    }
    static jint JNICALL attach(JavaVM*, void** env, void*) {
        // Counted before the refusal, so a refused attempt still shows as 1.
        ++s_current->attaches;
        if (s_current->attachResult != JNI_OK) {
            return s_current->attachResult;
        }
        s_current->attached = true;
        *env = &s_env;
        return JNI_OK;
    }
    static jint JNICALL detach(JavaVM*) {
        ++s_current->detaches;
        s_current->attached = false;
        return JNI_OK;
    }

    static inline FakeVm* s_current = nullptr;
    static inline int s_env = 0;  // stands for an environment; never used as one
    JNIInvokeInterface_ _functions{};
    JavaVM _vm{};
};

TEST(JniLoadHookTest, AVmWithoutAJni14EnvironmentFailsTheLoad) {
    FakeVm fake;
    // What GetEnv answers when the VM does not support the requested version.
    fake.envResult = JNI_EVERSION;
    engine::startLogCapture();
    EXPECT_EQ(JNI_OnLoad(fake.vm(), nullptr), -1);
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("no JNI environment of version 0x10004"), std::string::npos) << log;
    // Nothing keeps a VM the library cannot run in.
    EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr);
}

TEST(JniEnvScopeTest, AttachesOnlyAThreadTheVmDoesNotKnowAndOnlyForTheScope) {
    struct Case {
        const char* what;
        jint envResult;
        jint attachResult;
        // Separate from attachedHere: a thread the VM already knows has an environment, but the
        // scope did not attach it and must not detach it.
        bool hasEnv;
        bool attachedHere;
        int attaches;
        const char* logged;  // nullptr: nothing
    } cases[] = {
        {"a thread the VM knows", JNI_OK, JNI_OK, true, false, 0, nullptr},
        {"a thread of our own", JNI_EDETACHED, JNI_OK, true, true, 1, nullptr},
        {"an attachment refused", JNI_EDETACHED, JNI_ERR, false, false, 1, "cannot attach"},
        {"a version the VM lacks", JNI_EVERSION, JNI_OK, false, false, 0, "version 0x10004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeVm fake;
        fake.envResult = c.envResult;
        fake.attachResult = c.attachResult;
        engine::JniHelper::setJavaVM(fake.vm());
        engine::startLogCapture();
        {
            engine::JniEnvScope scope;
            EXPECT_EQ(scope.env() != nullptr, c.hasEnv);
            EXPECT_EQ(scope.attachedHere(), c.attachedHere);
            EXPECT_EQ(fake.attaches, c.attaches);
            // Nothing may be detached while the scope lives; the count is checked again after the
            // block, when its destructor has run.
            EXPECT_EQ(fake.detaches, 0);
        }
        const std::string log = engine::stopLogCapture();
        EXPECT_EQ(fake.detaches, c.attachedHere ? 1 : 0);
        EXPECT_FALSE(fake.attached);
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

TEST(JniEnvScopeTest, AnInnerScopeLeavesTheAttachmentToTheOuterOne) {
    FakeVm fake;
    engine::JniHelper::setJavaVM(fake.vm());
    {
        engine::JniEnvScope outer;
        {
            engine::JniEnvScope inner;
            EXPECT_NE(inner.env(), nullptr);
            // The outer scope has attached the thread, so GetEnv succeeds here and the inner one
            // has nothing to undo. If it detached anyway, the check after its block would fail.
            EXPECT_FALSE(inner.attachedHere());
        }
        EXPECT_TRUE(fake.attached);
    }
    EXPECT_EQ(fake.attaches, 1);
    EXPECT_EQ(fake.detaches, 1);
}

TEST(JniEnvScopeTest, WithoutAVmThereIsNoEnvironment) {
    // Set explicitly, so the result does not depend on which test ran before.
    engine::JniHelper::setJavaVM(nullptr);
    engine::JniEnvScope scope;
    EXPECT_EQ(scope.env(), nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
}

}  // namespace
