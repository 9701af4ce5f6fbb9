#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "TestFish.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "fish/Fish.h"
#include "fish/FishBezierTo.h"
#include "fish/GameRandom.h"

// One bezier stretch of a fish's path, as the path factory built it.
struct Stretch {
    engine::Vec2 c1;
    engine::Vec2 c2;
    engine::Vec2 end;
    float seconds = 0;
};

// The stretches of the fish's path list; a failure for anything that is not a stretch.
inline std::vector<Stretch> stretchesOf(const Fish* fish) {
    std::vector<Stretch> stretches;
    if (!fish->getPathActions()) {
        ADD_FAILURE() << "the fish has no path";
        return stretches;
    }
    for (engine::FiniteTimeAction* action : *fish->getPathActions()) {
        auto* bezier = dynamic_cast<FishBezierTo*>(action);
        if (!bezier) {
            ADD_FAILURE() << "a path action is not a bezier stretch";
            continue;
        }
        const engine::BezierConfig& c = bezier->getConfig();
        stretches.push_back(
            {c.controlPoint_1, c.controlPoint_2, c.endPosition, bezier->getDuration()});
    }
    return stretches;
}

inline void expectNear(const engine::Vec2& actual, const engine::Vec2& expected, const char* what,
                       float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// Queues the draws a case expects to be made, and checks when it ends that every one was
// used (a wrong number of draws shifts everything after it).
class QueuedDraws {
public:
    QueuedDraws(std::initializer_list<long> draws) {
        GameRandom::clearQueue();
        GameRandom::queue(draws);
    }
    ~QueuedDraws() {
        EXPECT_EQ(GameRandom::queued(), 0u) << "draws left unused";
        GameRandom::clearQueue();
    }
};

// Path tests: a Director for the visible size (960 x 540) and bare fish of given sizes.
class PathFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance(); }
    void TearDown() override {
        GameRandom::clearQueue();
        engine::Director::destroyInstance();
        engine::AutoreleasePool::getInstance()->clear();
    }

    static engine::RefPtr<TestFish> fishOf(Fish::FishType kind, float wide, float high,
                                           int crossingSeconds) {
        engine::RefPtr<TestFish> fish = TestFish::make(kind);
        fish->setContentSize(engine::Size(wide, high));
        fish->getFishParams()->setFrameSpeedTime(crossingSeconds);
        return fish;
    }
};
