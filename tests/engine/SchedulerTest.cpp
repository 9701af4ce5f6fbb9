#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HeadlessApplication.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }

    // Runs the scheduler in frames of 1/60 s for `seconds`, recording the time of each firing.
    std::vector<double> fireTimes(Scheduler& s, double seconds, std::vector<double>& log) {
        double t = 0;
        while (t < seconds - 1e-9) {
            t += 1.0 / 60;
            now = t;
            s.update(1.0f / 60);
        }
        return log;
    }
    double now = 0;
};

TEST_F(SchedulerTest, RepeatingTimerWithFirstDelayFiresOnItsGrid) {
    Scheduler s;
    std::vector<double> fired;
    int target;
    s.schedule([&](float) { fired.push_back(now); }, &target, 0.5f, Scheduler::kRepeatForever, 2.0f,
               false, "tick");
    fireTimes(s, 3.05, fired);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 2.0, 1.0 / 60);
    EXPECT_NEAR(fired[1], 2.5, 1.0 / 60);
    EXPECT_NEAR(fired[2], 3.0, 1.0 / 60);
}

TEST_F(SchedulerTest, RepeatCountAndOneShot) {
    Scheduler s;
    int target;
    int repeated = 0, once = 0;
    // repeat 3 = fires 4 times in all
    s.schedule([&](float) { ++repeated; }, &target, 0.1f, 3, 0, false, "rep");
    s.scheduleOnce([&](float) { ++once; }, &target, 0.2f, false, "once");
    for (int i = 0; i < 120; ++i) {
        s.update(1.0f / 60);
    }
    EXPECT_EQ(repeated, 4);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s.isScheduled("rep", &target));
    EXPECT_FALSE(s.isScheduled("once", &target));
}

TEST_F(SchedulerTest, LongFrameCatchesUpEveryDueTime) {
    Scheduler s;
    int target;
    int count = 0;
    s.schedule(
        [&](float dt) {
            ++count;
            EXPECT_FLOAT_EQ(dt, 0.05f);
        },
        &target, 0.05f, false, "g");
    s.update(0.5f);  // ten due times in one frame
    EXPECT_EQ(count, 10);
}

TEST_F(SchedulerTest, PauseResumeAndUnscheduleFromInsideACallback) {
    Scheduler s;
    int a, b;
    int countA = 0, countB = 0;
    s.schedule([&](float) { ++countA; }, &a, 0.1f, false, "a");
    s.schedule(
        [&](float) {
            ++countB;
            s.unschedule("b", &b);  // removes itself on its first firing
        },
        &b, 0.1f, false, "b");
    s.pauseTarget(&a);
    for (int i = 0; i < 60; ++i) {
        s.update(1.0f / 60);
    }
    EXPECT_EQ(countA, 0);
    EXPECT_EQ(countB, 1);
    s.resumeTarget(&a);
    for (int i = 0; i < 60; ++i) {
        s.update(1.0f / 60);
    }
    EXPECT_NEAR(countA, 10, 1);
    s.unscheduleAllForTarget(&a);
    s.update(1.0f);
    EXPECT_NEAR(countA, 10, 1);
}

TEST_F(SchedulerTest, NodeTimersWaitUntilTheNodeRunsAndStopOnCleanup) {
    HeadlessApplication app;
    Scene* scene = Scene::create();
    scene->retain();
    Node* node = Node::create();
    int fired = 0;
    scene->addChild(node);
    node->schedule([&](float) { ++fired; }, 0.5f, "t");
    app.advance(1.0);
    EXPECT_EQ(fired, 0);  // not in a running scene yet
    Director::getInstance()->runWithScene(scene);
    app.advance(1.0);
    EXPECT_EQ(fired, 2);
    Director::getInstance()->pause();
    app.advance(1.0);
    EXPECT_EQ(fired, 2);
    Director::getInstance()->resume();
    node->removeFromParent();
    app.advance(1.0);
    EXPECT_EQ(fired, 2);
    scene->release();
}

TEST_F(SchedulerTest, UpdatesAndTimersChangedDuringTheWalkTakeEffectCleanly) {
    // Updates A (priority 0), B (10) and E (20); timers X and Y fire every frame. In frame 1
    // A adds C ahead of itself and a timer Z, B removes E, X removes Y and adds a timer W.
    // In frame 2 C removes A (not yet run in that frame) and Z removes W (not yet fired).
    // What is added shows from the next frame, what is removed never again.
    Scheduler s;
    int a, b, c, e, timers;
    int frame = 0;
    std::vector<std::string> calls;
    auto record = [&](const char* name) { calls.push_back(std::to_string(frame) + name); };
    s.scheduleUpdate(
        [&](float) {
            record("A");
            if (frame == 1) {
                s.scheduleUpdate(
                    [&](float) {
                        record("C");
                        if (frame == 2) {
                            s.unscheduleUpdate(&a);
                        }
                    },
                    &c, -5, false);
                s.schedule(
                    [&](float) {
                        record("Z");
                        if (frame == 2) {
                            s.unschedule("W", &timers);
                        }
                    },
                    &timers, 0, false, "Z");
            }
        },
        &a, 0, false);
    s.scheduleUpdate(
        [&](float) {
            record("B");
            s.unscheduleUpdate(&e);
        },
        &b, 10, false);
    s.scheduleUpdate([&](float) { record("E"); }, &e, 20, false);
    s.schedule(
        [&](float) {
            record("X");
            if (frame == 1) {
                s.unschedule("Y", &timers);
                s.schedule([&](float) { record("W"); }, &timers, 0, false, "W");
            }
        },
        &timers, 0, false, "X");
    s.schedule([&](float) { record("Y"); }, &timers, 0, false, "Y");

    for (frame = 1; frame <= 3; ++frame) {
        s.update(1.0f / 60);
    }
    const std::vector<std::string> expected = {"1A", "1B", "1X",        //
                                               "2C", "2B", "2X", "2Z",  //
                                               "3C", "3B", "3X", "3Z"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(s.isScheduled("W", &timers));
    EXPECT_FALSE(s.isScheduled("Y", &timers));
}

}  // namespace
