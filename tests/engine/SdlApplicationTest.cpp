#include "engine/platform/SdlApplication.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Counts the frames the platform runs: a per-frame update on the Director's scheduler.
class FrameCounter : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        director->getScheduler()->scheduleUpdate([this](float) { ++frames; }, this, 0, false);
        return true;
    }
    void applicationDidEnterBackground() override { calls += "background "; }
    void applicationWillEnterForeground() override { calls += "foreground "; }
    void applicationWillTerminate() override { calls += "terminate "; }

    int frames = 0;
    std::string calls;  // the platform's other calls, in order
};

TEST(SdlApplicationTest, AHeadlessRunEndsWhenItsSecondsAreUp) {
    struct Case {
        double seconds;
        int frames;
    } cases[] = {
        {0, 1},         // one frame, then the run ends
        {0.05, 3},      // three frames of 1/60 s
        {1.0 / 60, 1},  // exactly one frame's time
    };
    for (const Case& c : cases) {
        FrameCounter counter;
        SdlApplicationOptions options;
        options.headless = true;
        options.seconds = c.seconds;
        EXPECT_EQ(SdlApplication(&counter, options).run(), 0);
        EXPECT_EQ(counter.frames, c.frames) << c.seconds << " s";
    }
}

// The browser calls the frames itself: a run in steps is the same run as run()'s, and a tab
// hidden and shown again (outside the event queue) goes to the background and back at once.
TEST(SdlApplicationTest, ARunInStepsIsTheSameRun) {
    FrameCounter counter;
    SdlApplicationOptions options;
    options.headless = true;
    options.seconds = 0.05;
    SdlApplication app(&counter, options);
    app.setHidden(true);  // before the start: nothing to send to the background
    ASSERT_TRUE(app.start());
    ASSERT_TRUE(app.runFrame());
    app.setHidden(true);
    app.setHidden(true);
    EXPECT_EQ(counter.calls, "background ");
    app.setHidden(false);
    EXPECT_EQ(counter.calls, "background foreground ");
    while (app.runFrame()) {
    }
    EXPECT_EQ(counter.frames, 3) << "as many frames as run() runs for 0.05 s";
    EXPECT_FALSE(app.runFrame()) << "a run that is over runs no more frames";
    EXPECT_EQ(app.finish(), 0);
    EXPECT_EQ(counter.calls, "background foreground terminate ");
    EXPECT_EQ(app.finish(), 0);
    EXPECT_EQ(counter.calls, "background foreground terminate ") << "the end comes once";
}

}  // namespace
