/*
 * Builds each kind of fish formation and compares the resulting fish list with hand-worked
 * numbers: kind, place, wait and the figure flown afterwards. The path of a fish is read as data,
 * with the wait at index 0 and the figure at index 1, and a figure is evaluated on a separate
 * probe fish so that the listed fish stays where it waits. Random choices come from the shared
 * GameRandom queue, which has to be filled before the formation is created and in the order the
 * formation draws. The last two tests run the application clock instead, to see what stopping a
 * formation does to fish already swimming.
 */
#include "fish/FishMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "PlaySceneFixture.h"
#include "SeaTestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/SpriteBatchNode.h"
#include "fish/Circle.h"
#include "fish/EllipseBy.h"
#include "fish/FishMatrixCircle.h"
#include "fish/FishMatrixEllipse.h"
#include "fish/FishMatrixHelix.h"
#include "fish/FishMatrixRank.h"
#include "fish/FishMatrixScatter.h"
#include "fish/FormationFacing.h"
#include "fish/Helix.h"
#include "fish/MoveFromBy.h"

using engine::Vec2;

namespace {

// Formations are built for the real play scene, with the fish pictures loaded.
class FishMatrixTest : public PlaySceneFixture {
protected:
    // The base fixture is set up before the scene is started. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests can use layer without checking it.
    void SetUp() override {
        PlaySceneFixture::SetUp();
        ASSERT_NE(startPlayScene(), nullptr);
    }
    // The draw queue is static and outlives the fixture, so draws left by a test that stopped
    // early would otherwise be consumed by the next one.
    void TearDown() override {
        GameRandom::clearQueue();
        PlaySceneFixture::TearDown();
    }

    // Gives -1 when the path does not begin with a DelayTime. No expected wait is negative, so a
    // wrong first action shows up as a failed comparison.
    static float delayOf(Fish* fish) {
        auto* wait = dynamic_cast<engine::DelayTime*>(fish->getPathActions()->at(0));
        return wait ? wait->getDuration() : -1;
    }
    // The figure after the wait, repeated or not.
    template <typename Figure>
    static Figure* figureOf(Fish* fish, unsigned int* times) {
        // Needs a path of at least two actions. A Repeat is unwrapped and its count reported; a
        // bare figure counts as 1. The final cast yields null when the figure is of another class,
        // which callers catch with ASSERT_NE.
        engine::FiniteTimeAction* second = fish->getPathActions()->at(1);
        *times = 1;
        if (auto* repeat = dynamic_cast<engine::Repeat*>(second)) {
            *times = repeat->getTimes();
            second = repeat->getInnerAction();
        }
        return dynamic_cast<Figure*>(second);
    }
    // Checks the last position along with the current one, because stopping a formation works out
    // a fish's heading from the two.
    static void expectWaiting(Fish* fish, const char* what) {
        EXPECT_EQ(fish->getPosition(), kFormationWaitingPoint) << what;
        EXPECT_EQ(fish->getLastPosition(), kFormationWaitingPoint) << what;
    }
    // Measures a throwaway fish of the same kind, so the expected ring counts follow the loaded
    // pictures. A kind that cannot be created gives 0, which the caller has to reject before
    // dividing by it.
    static float contentHeightOf(Fish::FishType kind) {
        Fish* probe = Fish::createSpecificFish(nullptr, kind, false, 1.0f);
        return probe ? probe->getContentSize().height : 0;
    }
};

TEST_F(FishMatrixTest, TheRandomTypeIsOneDrawModuloFive) {
    struct Case {
        long draw;
        FishMatrix::FishMatrix_Type type;
    };
    // The first five draws cover the five types in order; the last two show the wrap, 9 mod 5 = 4
    // for the ellipse and 7 mod 5 = 2 for the circle.
    const Case cases[] = {
        {0, FishMatrix::MATRIX_HELIX},   {1, FishMatrix::MATRIX_RANK},
        {2, FishMatrix::MATRIX_CIRCLE},  {3, FishMatrix::MATRIX_SCATTER},
        {4, FishMatrix::MATRIX_ELLIPSE}, {9, FishMatrix::MATRIX_ELLIPSE},
        {7, FishMatrix::MATRIX_CIRCLE},
    };
    for (const Case& c : cases) {
        // Drops whatever the previous formation left unread, so the type choice sees this case's
        // draw first.
        GameRandom::clearQueue();
        GameRandom::queue({c.draw});
        FishMatrix* matrix = FishMatrix::create(layer, FishMatrix::MATRIX_RANDOM);
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->getMatrixType(), c.type) << "draw " << c.draw;
    }
    // A number that names no formation is answered with null rather than with a default type.
    EXPECT_EQ(FishMatrix::create(layer, static_cast<FishMatrix::FishMatrix_Type>(6)), nullptr);
}

TEST_F(FishMatrixTest, CircleRingsHoldAsManyFishAsFitTheirCircumference) {
    struct Ring {
        Fish::FishType kind;
        float radius;
    };
    // Listed in the order the formation appends its rings, from the inside out. The running index
    // below depends on that order.
    const Ring rings[] = {
        {Fish::FISH_4, 120}, {Fish::FISH_1, 180}, {Fish::FISH_9, 220}, {Fish::FISH_2, 260}};
    engine::RefPtr<FishMatrix> matrix(FishMatrixCircle::create(layer));
    ASSERT_NE(matrix, nullptr);
    engine::RefVector<Fish>* fishes = matrix->getFishList();
    size_t index = 0;
    for (const Ring& ring : rings) {
        const float high = contentHeightOf(ring.kind);
        ASSERT_GT(high, 0);
        // The fraction is dropped, so a ring is never overfilled: a fish 50 high on the ring of
        // radius 120 would give 753.98 / 50 = 15.08, hence 15 fish.
        const int count = static_cast<int>(2 * M_PI * ring.radius / high);
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i, ++index) {
            // Ends the test before at() is asked for a fish beyond the list.
            ASSERT_LT(index, fishes->size());
            Fish* fish = fishes->at(index);
            EXPECT_EQ(fish->getFishType(), ring.kind);
            expectWaiting(fish, "circle");
            // The waits divide one lap of 30 s evenly. With 15 fish they would be 2 s apart, the
            // last leaving at 28 s, just before the first comes round again.
            EXPECT_NEAR(delayOf(fish), i * 30.0f / count, 1e-3) << "ring " << ring.radius;
            unsigned int times = 0;
            Circle* circle = figureOf<Circle>(fish, &times);
            ASSERT_NE(circle, nullptr);
            EXPECT_EQ(times, 40u);
            EXPECT_FLOAT_EQ(circle->getDuration(), 30);
            // Every fish enters at the rightmost point of its ring.
            engine::RefPtr<TestFish> probe = TestFish::make(ring.kind);
            // Starting the figure on the probe leaves the waiting fish unmoved. Progress 0 is the
            // entry point, for example (480 + 120, 270) = (600, 270) on the smallest ring.
            circle->startWithTarget(probe.get());
            circle->update(0);
            expectNear(probe->getPosition(), Vec2(480 + ring.radius, 270), "ring entry");
        }
    }
    // Catches surplus fish after the last ring, which the loops above would not visit.
    EXPECT_EQ(index, fishes->size());
}

TEST_F(FishMatrixTest, EllipseGroupsEnterTwoSecondsApart) {
    const Fish::FishType kinds[] = {Fish::FISH_10, Fish::FISH_9, Fish::FISH_1};
    // Where each group enters: the start point of its tilted ellipse (0, 120 and 240 deg).
    const Vec2 entries[] = {{600, 270}, {420, 373.923f}, {420, 166.077f}};
    engine::RefPtr<FishMatrix> matrix(FishMatrixEllipse::create(layer));
    engine::RefVector<Fish>* fishes = matrix->getFishList();
    ASSERT_EQ(fishes->size(), 30u);
    for (size_t n = 0; n < 30; ++n) {
        Fish* fish = fishes->at(n);
        // Ten fish to a group: n / 10 picks the group and n % 10 the place in it. Fish 23 is
        // therefore the fourth of the third group and waits 6 s.
        EXPECT_EQ(fish->getFishType(), kinds[n / 10]) << n;
        expectWaiting(fish, "ellipse");
        // Ten fish 2 s apart fill the 20 s lap exactly, and the wait starts again from 0 in each
        // group, so the three groups enter side by side.
        EXPECT_FLOAT_EQ(delayOf(fish), 2.0f * (n % 10)) << n;
        unsigned int times = 0;
        EllipseBy* ellipse = figureOf<EllipseBy>(fish, &times);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(times, 40u);
        EXPECT_FLOAT_EQ(ellipse->getDuration(), 20);
        engine::RefPtr<TestFish> probe = TestFish::make(fish->getFishType());
        ellipse->startWithTarget(probe.get());
        ellipse->update(0);
        expectNear(probe->getPosition(), entries[n / 10], "ellipse entry", 0.01f);
    }
}

TEST_F(FishMatrixTest, HelixSendsTwoWavesOfSixty) {
    engine::RefPtr<FishMatrix> matrix(FishMatrixHelix::create(layer));
    engine::RefVector<Fish>* fishes = matrix->getFishList();
    ASSERT_EQ(fishes->size(), 120u);
    for (size_t n = 0; n < 120; ++n) {
        Fish* fish = fishes->at(n);
        EXPECT_EQ(fish->getFishType(), Fish::FISH_3);
        expectWaiting(fish, "helix");
        // Fish 59 leaves at 29.5 s and fish 60, first of the second wave, at 35 s. Fish 119 is the
        // last at 64.5 s.
        const float expected = 0.5f * (n % 60) + (n < 60 ? 0 : 35);
        EXPECT_FLOAT_EQ(delayOf(fish), expected) << n;
        unsigned int times = 0;
        Helix* helix = figureOf<Helix>(fish, &times);
        ASSERT_NE(helix, nullptr);
        // One pass only, unlike the 40 laps of the circle and the ellipse.
        EXPECT_EQ(times, 1u);
        EXPECT_FLOAT_EQ(helix->getDuration(), 30);
    }
}

TEST_F(FishMatrixTest, ScatterBurstsLeaveInTheirTenDirections) {
    // One kind draw per burst; the draw indexes the list of ten kinds.
    const Fish::FishType listed[] = {
        Fish::FISH_6, Fish::FISH_2, Fish::FISH_9,  Fish::FISH_3,      Fish::FISH_1,
        Fish::FISH_4, Fish::FISH_8, Fish::FISH_10, Fish::RICHES_FISH, Fish::FISH_5,
    };
    // Has to repeat the queued values below, since the expected kinds are computed from it. Draws
    // 10 and 23 lie past the list and wrap to entries 0 and 3.
    const long draws[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 5, 0, 9};
    GameRandom::queue({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 5, 0, 9});
    engine::RefPtr<FishMatrix> matrix(FishMatrixScatter::create(layer));
    // An empty queue shows that the formation took all fifteen burst draws.
    EXPECT_EQ(GameRandom::queued(), 0u);
    engine::RefVector<Fish>* fishes = matrix->getFishList();
    ASSERT_EQ(fishes->size(), 150u);
    // Directions of fish 0..9 of burst 0; each burst turns by one degree.
    const int directions[10] = {0, 36, 108, 216, 0, 180, 36, 288, 216, 180};
    for (int burst = 0; burst < 15; ++burst) {
        for (int j = 0; j < 10; ++j) {
            Fish* fish = fishes->at(burst * 10 + j);
            const int angle = (directions[j] + burst) % 360;
            EXPECT_EQ(fish->getFishType(), listed[draws[burst] % 10]) << burst;
            EXPECT_EQ(fish->getPosition(), kFormationWaitingPoint);
            // Rotation counts the other way from the direction of travel and from the opposite
            // side: a fish going right (0) has rotation 180, one going at 230 has -50.
            EXPECT_FLOAT_EQ(fish->getRotation(), 180.0f - angle) << burst << "/" << j;
            EXPECT_NEAR(delayOf(fish), 0.8f * burst, 1e-4);
            auto* move = dynamic_cast<MoveFromBy*>(fish->getPathActions()->at(1));
            ASSERT_NE(move, nullptr);
            EXPECT_FLOAT_EQ(move->getDuration(), 5);
            // From the centre, 700 units out.
            engine::RefPtr<TestFish> probe = TestFish::make(fish->getFishType());
            probe->setPosition(kFormationWaitingPoint);
            move->startWithTarget(probe.get());
            // Progress 1 is the end of the move. The probe starts where the real fish wait, while
            // the expected end is counted from (480, 270).
            move->update(1);
            const double radians = angle * M_PI / 180;
            expectNear(probe->getPosition(),
                       Vec2(480 + 700 * std::cos(radians), 270 + 700 * std::sin(radians)),
                       "burst end", 0.01f);
        }
    }
}

TEST_F(FishMatrixTest, RankRowsDependOnTheFirstXDraw) {
    const float high = engine::Director::getInstance()->getVisibleSize().height;
    // Bottom row from x draw 0 (x = 30 .. 990, 33 fish), top row from x draw 9 (x = 39 ..
    // 969, 32 fish); every other draw 0 (no jitter, no extra wait).
    std::vector<long> draws{0};
    // Each row takes one draw for its x offset and then two for each of its fish, so the queue
    // holds 1 + 66 + 1 + 64 = 132 draws. A different row length would shift every later draw.
    draws.insert(draws.end(), 33 * 2, 0);
    draws.push_back(9);
    draws.insert(draws.end(), 32 * 2, 0);
    for (long d : draws) {
        GameRandom::queue({d});
    }
    engine::RefPtr<FishMatrix> matrix(FishMatrixRank::create(layer));
    EXPECT_EQ(GameRandom::queued(), 0u);
    engine::RefVector<Fish>* fishes = matrix->getFishList();
    ASSERT_EQ(fishes->size(), 33u + 32u + 40u);
    // The first 65 entries are the two rows, bottom before top; the streams follow.
    for (size_t n = 0; n < 65; ++n) {
        Fish* fish = fishes->at(n);
        const bool bottom = n < 33;
        // The row's x draw is added to steps of 30. In the top row fish 33 stands at 9 + 30 = 39
        // and fish 64 at 9 + 960 = 969.
        const float x = bottom ? 30.0f * (n + 1) : 9 + 30.0f * (n - 33 + 1);
        EXPECT_EQ(fish->getFishType(), Fish::FISH_2);
        expectNear(fish->getPosition(), Vec2(x, bottom ? -110 : high + 90), "row fish");
        // The same rule as for scattered fish, 180 minus the direction: swimming up is 180 - 90 =
        // 90, swimming down 180 - 270 = -90.
        EXPECT_FLOAT_EQ(fish->getRotation(), bottom ? 90 : -90);
        // Wait, come in 200, wait 55 s, leave across the screen.
        Fish::ActionList* path = fish->getPathActions();
        ASSERT_EQ(path->size(), 4u);
        EXPECT_FLOAT_EQ(path->at(0)->getDuration(), 0);
        EXPECT_FLOAT_EQ(path->at(1)->getDuration(), 2);
        EXPECT_FLOAT_EQ(path->at(2)->getDuration(), 55);
        EXPECT_FLOAT_EQ(path->at(3)->getDuration(), 6);
    }
    // Pins the last fish of both rows. A row may reach 990, but the top row stops at 969 because
    // its next step would be 999.
    EXPECT_FLOAT_EQ(fishes->at(32)->getPositionX(), 990);
    EXPECT_FLOAT_EQ(fishes->at(64)->getPositionX(), 969);
    // The streams: five each of four kinds, two seconds apart after five.
    const Fish::FishType streamKinds[] = {Fish::FISH_3, Fish::FISH_4, Fish::FISH_10, Fish::FISH_5};
    for (size_t n = 65; n < fishes->size(); ++n) {
        // Place within a stream of 20, starting again at fish 85, where the second stream begins
        // from the right.
        const size_t i = (n - 65) % 20;
        const bool toTheRight = n < 85;
        Fish* fish = fishes->at(n);
        EXPECT_EQ(fish->getFishType(), streamKinds[i / 5]) << n;
        expectNear(fish->getPosition(), toTheRight ? Vec2(-200, 200) : Vec2(1160, high - 200),
                   "stream start");
        EXPECT_FLOAT_EQ(fish->getRotation(), toTheRight ? 180 : 0);
        // The last fish of a stream has i = 19 and waits 2 x 19 + 5 = 43 s.
        EXPECT_FLOAT_EQ(delayOf(fish), 2.0f * i + 5) << n;
        EXPECT_FLOAT_EQ(fish->getPathActions()->at(1)->getDuration(), 15);
    }
}

// Stopping the figure formations: every fish of the play scene flies straight on.
TEST_F(FishMatrixTest, StoppedFiguresSendEveryFishStraightOn) {
    struct Case {
        FishMatrix::FishMatrix_Type type;
        float seconds;  // to fly 700 units on
    };
    const Case cases[] = {
        {FishMatrix::MATRIX_CIRCLE, 10},
        {FishMatrix::MATRIX_ELLIPSE, 10},
        {FishMatrix::MATRIX_HELIX, 5},
    };
    app.advance(1.0 / 60);
    for (const Case& c : cases) {
        // Leaves the two fish added below as the ones the stop has to send on.
        layer->getFishes()->clear();
        FishMatrix* matrix = FishMatrix::create(layer, c.type);
        layer->getRoot()->addChild(matrix);
        matrix->goFishMatrix();
        // A fish at the top of a ring, moving left; one moving straight down.
        engine::RefPtr<Fish> left(Fish::createSpecificFish(layer, Fish::FISH_4, false, 1.0f));
        left->setPosition(480, 390);
        // The heading is position minus last position, here (-1, 0). The other fish has (0, -2);
        // the longer step must not make it faster, as both are expected to cover 350 units in half
        // the time.
        left->setLastPosition(Vec2(481, 390));
        engine::RefPtr<Fish> down(Fish::createSpecificFish(layer, Fish::FISH_1, false, 1.0f));
        down->setPosition(300, 300);
        down->setLastPosition(Vec2(300, 302));
        for (Fish* fish : {left.get(), down.get()}) {
            layer->getBatchNodeFish()->addChild(fish);
            layer->getFishes()->pushBack(fish);
        }
        matrix->stop(0);
        EXPECT_EQ(matrix->getParent(), nullptr) << c.type;
        // Half the flight, give or take the frame on which the move starts.
        app.advance(c.seconds / 2);
        expectNear(left->getPosition(), Vec2(130, 390), "moving left", 3);
        expectNear(down->getPosition(), Vec2(300, -50), "moving down", 3);
        // The extra 0.1 s carries the fish past the end of its flight, where it leaves both its
        // parent node and the scene's list.
        app.advance(c.seconds / 2 + 0.1);
        EXPECT_EQ(left->getParent(), nullptr) << c.type;
        EXPECT_FALSE(layer->getFishes()->contains(left.get())) << c.type;
    }
}

TEST_F(FishMatrixTest, StoppedScatterAndRankLeaveTheSeaAlone) {
    app.advance(1.0 / 60);
    for (FishMatrix::FishMatrix_Type type : {FishMatrix::MATRIX_SCATTER, FishMatrix::MATRIX_RANK}) {
        layer->getFishes()->clear();
        FishMatrix* matrix = FishMatrix::create(layer, type);
        layer->getRoot()->addChild(matrix);
        // Puts the scene into formation mode first, so that the check after the stop can see it
        // being ended.
        layer->changeToMatrixMode();
        engine::RefPtr<Fish> fish(Fish::createSpecificFish(layer, Fish::FISH_4, false, 1.0f));
        fish->setPosition(480, 390);
        Fish::ActionList* path = Fish::ActionList::create();
        // A slow path of the fish's own, 10 units a second downwards. After 2 s it is at 390 - 20
        // = 370, whereas a fish sent on by the stop would have gone much farther.
        path->pushBack(engine::MoveBy::create(4, Vec2(0, -40)));
        fish->setPathActions(path);
        layer->getBatchNodeFish()->addChild(fish.get());
        fish->goFish();
        layer->getFishes()->pushBack(fish.get());
        matrix->stop(0);
        EXPECT_EQ(matrix->getParent(), nullptr);
        EXPECT_FALSE(layer->isMatrixMode());
        app.advance(2);
        expectNear(fish->getPosition(), Vec2(480, 370), "own path", 0.5f);
    }
}

}  // namespace
