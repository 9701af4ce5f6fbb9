#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SeaTestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "fish/Circle.h"
#include "fish/EllipseBy.h"
#include "fish/FormationFacing.h"
#include "fish/Helix.h"
#include "fish/MoveFromBy.h"

using engine::Vec2;

namespace {

constexpr Vec2 kCentre{480, 270};

class FormationActionTest : public PathFixture {
protected:
    // A fish that has been on its figure already, somewhere else.
    engine::RefPtr<TestFish> fish = TestFish::make(Fish::FISH_3);

    // Starts `action` on the fish and steps it to t; the action is kept by the caller.
    Vec2 stepTo(engine::ActionInterval* action, float t) {
        action->startWithTarget(fish.get());
        action->update(t);
        return fish->getPosition();
    }
};

// --- where the figures put the fish ---

struct FigureCase {
    const char* name;
    std::function<engine::ActionInterval*()> make;
    float t;
    Vec2 expected;
};

class FigurePositionTest : public FormationActionTest,
                           public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigurePositionTest, PutsTheFishOnItsFigure) {
    const FigureCase& c = GetParam();
    engine::RefPtr<engine::ActionInterval> action(c.make());
    expectNear(stepTo(action.get(), c.t), c.expected, c.name, 0.01f);
}

Circle* circle120() {
    return Circle::create(30, kCentre, 120, 0);
}
EllipseBy* ellipse(float tilt) {
    return EllipseBy::create(20, {kCentre, 120, 300, tilt});
}
Helix* helix() {
    return Helix::create(30, kCentre, 10, 580, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, FigurePositionTest,
    ::testing::Values(
        // Counter-clockwise from the rightmost point.
        FigureCase{"circle t=0", circle120, 0, {600, 270}},
        FigureCase{"circle t=0.25", circle120, 0.25f, {480, 390}},
        FigureCase{"circle t=0.5", circle120, 0.5f, {360, 270}},
        FigureCase{"circle t=1", circle120, 1, {600, 270}},
        FigureCase{"circle, start angle pi/2",
                   [] { return Circle::create(30, kCentre, 100, M_PI / 2); },
                   0,
                   {480, 370}},
        // Clockwise from the point a to the right of the centre.
        FigureCase{"ellipse t=0", [] { return ellipse(0); }, 0, {600, 270}},
        FigureCase{"ellipse t=0.25", [] { return ellipse(0); }, 0.25f, {480, -30}},
        FigureCase{"ellipse t=0.5", [] { return ellipse(0); }, 0.5f, {360, 270}},
        // Tilted by 120 degrees: the start point (120, 0) turns to 120 (cos 120, sin 120).
        FigureCase{
            "ellipse tilted 120 t=0", [] { return ellipse(2.0943952f); }, 0, {420, 373.923f}},
        // At t = 0.25 the tilted offset is (Y s, -Y c) with Y = 300.
        FigureCase{"ellipse tilted 120 t=0.25",
                   [] { return ellipse(2.0943952f); },
                   0.25f,
                   {739.808f, 420}},
        // Radius 10 at the start; 295 after one and a half turns (pointing left); 580 after
        // three turns.
        FigureCase{"helix t=0", helix, 0, {490, 270}},
        FigureCase{"helix t=0.5", helix, 0.5f, {185, 270}},
        FigureCase{"helix t=1", helix, 1, {1060, 270}}),
    [](const ::testing::TestParamInfo<FigureCase>& info) { return std::to_string(info.index); });

TEST(EllipsePosTest, UntiltedIsACosMinusBSin) {
    for (float t : {0.0f, 0.1f, 0.3f, 0.7f}) {
        const Vec2 p = getEllipsePos(120, 300, 0, t);
        EXPECT_NEAR(p.x, 120 * std::cos(t * 2 * M_PI), 1e-3) << t;
        EXPECT_NEAR(p.y, -300 * std::sin(t * 2 * M_PI), 1e-3) << t;
    }
}

// --- turning along the figure ---

TEST_F(FormationActionTest, AFishNotYetOnItsFigureKeepsItsRotationThenFacesItsWay) {
    struct Case {
        const char* name;
        std::function<engine::ActionInterval*()> make;
        bool hiddenAtFirst;
    };
    const Case cases[] = {
        {"circle", circle120, false},
        {"ellipse", [] { return ellipse(0); }, false},
        {"helix", helix, true},
    };
    for (const Case& c : cases) {
        fish->setRotation(33);
        fish->setVisible(true);
        fish->setPosition(kFormationWaitingPoint);
        fish->setLastPosition(kFormationWaitingPoint);
        engine::RefPtr<engine::ActionInterval> action(c.make());
        action->startWithTarget(fish.get());

        // Both steps that start at the waiting point leave the fish as it was (the first
        // puts it on the figure, but its last position is still the waiting point).
        action->update(0);
        const Vec2 first = fish->getPosition();
        action->update(0.01f);
        EXPECT_FLOAT_EQ(fish->getRotation(), 33) << c.name;
        EXPECT_EQ(fish->isVisible(), !c.hiddenAtFirst) << c.name;
        // From then on it faces along the stretch the step before moved it.
        const Vec2 second = fish->getPosition();
        action->update(0.02f);
        EXPECT_TRUE(fish->isVisible()) << c.name;
        const double heading = std::atan2(second.y - first.y, second.x - first.x);
        EXPECT_NEAR(fish->getRotation(), 180 - heading * 360 / 6.2831852, 0.5) << c.name;
    }
}

TEST_F(FormationActionTest, FacingReadsTheLastPosition) {
    struct Case {
        const char* name;
        Vec2 last;
        Vec2 now;
        float rotation;
    };
    // The pictures face left: moving right turns them round, moving up a quarter.
    const Case cases[] = {
        {"right", {100, 100}, {110, 100}, 180},
        {"left", {110, 100}, {100, 100}, 0},
        {"up", {100, 100}, {100, 110}, 90},
        {"down", {100, 110}, {100, 100}, 270},
    };
    for (const Case& c : cases) {
        fish->setLastPosition(c.last);
        fish->setPosition(c.now);
        EXPECT_TRUE(faceAlongFormation(fish.get())) << c.name;
        EXPECT_NEAR(fish->getRotation(), c.rotation, 1e-3) << c.name;
        EXPECT_EQ(fish->getLastPosition(), c.now) << c.name;
    }
    EXPECT_FALSE(faceAlongFormation(nullptr));
}

TEST_F(FormationActionTest, FiguresNeverMirrorThePicture) {
    engine::RefPtr<TestFish> mirrored = TestFish::make(Fish::FISH_7);
    mirrored->setLastPosition({0, 0});
    engine::RefPtr<Circle> action(circle120());
    action->startWithTarget(mirrored.get());
    for (float t = 0; t <= 1; t += 0.05f) {
        action->update(t);
        EXPECT_FALSE(mirrored->isFlippedX()) << t;
    }
}

// --- the move that starts at a given point ---

TEST_F(FormationActionTest, MoveFromByAppearsAtItsStartThenMoves) {
    fish->setPosition(kFormationWaitingPoint);
    engine::RefPtr<MoveFromBy> move(MoveFromBy::create(5, kCentre, Vec2(700, 0)));
    move->startWithTarget(fish.get());
    move->update(0);
    expectNear(fish->getPosition(), kCentre, "first step");
    move->update(0.5f);
    expectNear(fish->getPosition(), Vec2(830, 270), "half-way");
    move->update(1);
    expectNear(fish->getPosition(), Vec2(1180, 270), "the end");
}

}  // namespace
