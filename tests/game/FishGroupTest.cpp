/*
 * Checks the groups of fish that are created on a started play scene: how many fish come, of which
 * kind, and what path each one gets. stretchesOf() turns a fish's path into control points, end
 * points and seconds, which are then compared between fish. Random draws are pinned by seeding
 * lrand48() or by queueing values in GameRandom where a result depends on them.
 */
#include "fish/FishGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "PlaySceneFixture.h"
#include "SeaTestSupport.h"
#include "engine/actions/ActionInterval.h"

namespace {

class FishGroupTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs with a
        // null layer.
        ASSERT_NE(startPlayScene(), nullptr);
    }
};

void expectSameStretches(const std::vector<Stretch>& actual, const std::vector<Stretch>& expected) {
    // Asserted before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        expectNear(actual[i].c1, expected[i].c1, "first control");
        expectNear(actual[i].c2, expected[i].c2, "second control");
        expectNear(actual[i].end, expected[i].end, "end");
        EXPECT_FLOAT_EQ(actual[i].seconds, expected[i].seconds);
    }
}

TEST_F(FishGroupTest, ALineFollowsItsLeaderOneAndAHalfHeightsApart) {
    const float wide = engine::Director::getInstance()->getVisibleSize().width;
    for (long seed = 1; seed <= 12; ++seed) {
        srand48(seed);
        engine::RefVector<Fish>* group =
            FishGroup::createFishGroup(layer, FishGroup::GROUP_LINE, Fish::FISH_7);
        ASSERT_GE(group->size(), 3u) << "seed " << seed;
        ASSERT_LE(group->size(), 5u) << "seed " << seed;
        Fish* leader = group->at(0);
        const std::vector<Stretch> leaderPath = stretchesOf(leader);
        ASSERT_FALSE(leaderPath.empty());
        // The time needed for one and a half of the leader's heights at its pace across the
        // screen. For instance, 10 s for a width of 960 and a height of 96 would give 10 x 1.5 x
        // 96 / 960 = 1.5 s.
        const float gap =
            leader->getFishFrameSpeedTime() * 1.5f * leader->getContentSize().height / wide;
        ASSERT_GT(gap, 0);
        for (size_t i = 1; i < group->size(); ++i) {
            Fish* follower = group->at(i);
            EXPECT_EQ(follower->getFishType(), Fish::FISH_7);
            EXPECT_EQ(follower->getPosition(), leader->getPosition());
            EXPECT_EQ(follower->isFlippedX(), leader->isFlippedX());
            Fish::ActionList* path = follower->getPathActions();
            ASSERT_NE(path, nullptr);
            auto* wait = dynamic_cast<engine::DelayTime*>(path->at(0));
            ASSERT_NE(wait, nullptr);
            // The wait counts from the leader and not from the fish in front, so it grows with i:
            // with a gap of 1.5 s the third follower waits 4.5 s.
            EXPECT_NEAR(wait->getDuration(), i * gap, 1e-4) << "follower " << i;
            // The rest is a copy of the leader's path, not the leader's own actions.
            Fish::ActionList* rest = Fish::ActionList::create();
            // Starts at 1 to leave out the wait, which is why the leader's matching action is at k
            // - 1.
            for (size_t k = 1; k < path->size(); ++k) {
                EXPECT_NE(path->at(k), leader->getPathActions()->at(k - 1));
                rest->pushBack(path->at(k));
            }
            // Without the wait in front, the follower's path can be read and compared like the
            // leader's.
            follower->setPathActions(rest);
            expectSameStretches(stretchesOf(follower), leaderPath);
        }
    }
}

TEST_F(FishGroupTest, KindsThatComeAloneMakeALineOfOne) {
    for (Fish::FishType kind :
         {Fish::RICHES_FISH, Fish::FISH_5, Fish::SHARK_BLUE, Fish::GOLD_FISH}) {
        engine::RefVector<Fish>* group =
            FishGroup::createFishGroup(layer, FishGroup::GROUP_LINE, kind);
        // Asserted so that at(0) below has a fish to return.
        ASSERT_EQ(group->size(), 1u) << kind;
        EXPECT_FALSE(stretchesOf(group->at(0)).empty()) << kind;
    }
}

TEST_F(FishGroupTest, ASpreadGroupGivesEveryFishItsOwnPath) {
    srand48(4);
    engine::RefVector<Fish>* group =
        FishGroup::createFishGroup(layer, FishGroup::GROUP_RANDOM, Fish::FISH_9);
    ASSERT_GE(group->size(), 2u);
    for (Fish* fish : *group) {
        EXPECT_EQ(fish->getFishType(), Fish::FISH_9);
        EXPECT_FALSE(stretchesOf(fish).empty());
    }
}

TEST_F(FishGroupTest, AnyKindIsDrawnByWeight) {
    // The weighted draw's first value picks the kind: 0 is the first unlocked kind.
    GameRandom::queue({0});
    engine::RefVector<Fish>* group =
        FishGroup::createFishGroup(layer, FishGroup::GROUP_LINE, Fish::ANY_KIND);
    // Cleared before the asserts, which may leave the test early; a value still queued would steer
    // later draws.
    GameRandom::clearQueue();
    ASSERT_FALSE(group->empty());
    EXPECT_EQ(group->at(0)->getFishType(), Fish::FISH_7);
}

}  // namespace
