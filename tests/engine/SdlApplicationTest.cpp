#include "engine/platform/SdlApplication.h"

#include <gtest/gtest.h>

#include <optional>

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
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int frames = 0;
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

}  // namespace
