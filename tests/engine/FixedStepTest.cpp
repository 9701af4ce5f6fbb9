#include "engine/platform/FixedStep.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FixedStep;

namespace {

constexpr double kStep = 1.0 / 60;

// The steps a FixedStep gives for each frame of a sequence of frame times.
std::vector<int> stepsFor(const std::vector<double>& frames, int maxSteps = 4) {
    FixedStep clock(kStep, maxSteps);
    std::vector<int> steps;
    for (double seconds : frames) {
        steps.push_back(clock.stepsFor(seconds));
    }
    return steps;
}

}  // namespace

TEST(FixedStepTest, GivesAsManyStepsAsTheTimeCallsForAndCarriesTheRest) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        std::vector<int> steps;
    } cases[] = {
        {"one a frame at 60 Hz", {kStep, kStep, kStep, kStep}, {1, 1, 1, 1}},
        {"two a frame at 30 Hz", {2 * kStep, 2 * kStep, 2 * kStep}, {2, 2, 2}},
        {"every other frame at 120 Hz", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
        // 25 ms frames: 1.5 steps each, the halves carried.
        {"40 Hz", {0.025, 0.025, 0.025, 0.025}, {1, 2, 1, 2}},
        {"nothing passed", {0, 0}, {0, 0}},
        {"a clock that went back counts as no time", {-1, kStep}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stepsFor(c.frames), c.steps);
    }
}

// Over many frames the game time follows the real time to within a step, whatever the
// frame rate, as long as it is above 15 Hz (four steps a frame).
TEST(FixedStepTest, GameTimeKeepsUpWithRealTime) {
    for (double hz : {144.0, 75.0, 60.0, 50.0, 33.0, 20.0}) {
        SCOPED_TRACE(hz);
        FixedStep clock(kStep);
        long steps = 0;
        const int frames = static_cast<int>(hz * 10);
        for (int i = 0; i < frames; ++i) {
            steps += clock.stepsFor(1 / hz);
        }
        EXPECT_NEAR(steps * kStep, frames / hz, kStep);
    }
}

// A frame a hair short of a step (vsync jitter) still takes its step, and the hair is owed
// back: a 60 Hz display does not alternate zero and two steps.
TEST(FixedStepTest, VsyncJitterGivesOneStepAFrame) {
    const double jitter[] = {-0.0003, 0.0002, -0.0004, 0.0004, -0.0001, 0.0};
    FixedStep clock(kStep);
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(clock.stepsFor(kStep + jitter[i % 6]), 1) << "frame " << i;
    }
}

// A stall runs at most the steps allowed in one frame; the rest is dropped, so the game
// slows down rather than leaping.
TEST(FixedStepTest, AStallIsCappedAndDropped) {
    EXPECT_EQ(stepsFor({1.0, kStep}), (std::vector<int>{4, 1}));
    EXPECT_EQ(stepsFor({1.0, kStep}, 2), (std::vector<int>{2, 1}));
    FixedStep clock(kStep, 4);
    EXPECT_EQ(clock.stepsFor(4.5 * kStep), 4);
    EXPECT_LT(clock.getCarry(), kStep);
}

TEST(FixedStepTest, StepsGivenBackRunInTheNextFrame) {
    FixedStep clock(kStep);
    ASSERT_EQ(clock.stepsFor(3 * kStep), 3);
    clock.giveBack(2);  // the frame stopped after one, for a screenshot
    EXPECT_EQ(clock.stepsFor(kStep), 3);
    clock.reset();
    EXPECT_EQ(clock.stepsFor(kStep / 2), 0);
    EXPECT_EQ(clock.getCarry(), kStep / 2);
}
