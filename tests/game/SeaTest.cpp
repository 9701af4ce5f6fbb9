/*
 * Tests what fills and changes the sea: the cycle that releases special fish, the group top-up,
 * the background switch and the formations that follow it. The cycle is a singleton fed by queued
 * random draws, so its tests and those of the play scene reset it and empty the queue around each
 * test. Scene tests either call the layer's timer methods directly, to look at single steps, or
 * advance the clock, to check the timing. A background switch runs prepareSwitchBg and then ten
 * switchBg steps, which end in matrix mode; a formation appears 15 seconds later, and normal
 * spawning returns when it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "SeaTestSupport.h"
#include "engine/actions/ActionInterval.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrame.h"
#include "fish/FishMatrix.h"
#include "fish/GameRandom.h"
#include "play/GlobalRateControl.h"
#include "play/SpecialFishCycle.h"

using engine::Vec2;

namespace {

// --- the special-fish cycle ---

class SpecialFishCycleTest : public ::testing::Test {
protected:
    // The cycle outlives a test, so a counter or slots left by an earlier one would shift the
    // ticks checked here.
    void SetUp() override { SpecialFishCycle::getInstance()->reset(); }
    void TearDown() override {
        // Draws left in the queue would otherwise be taken by the next test.
        GameRandom::clearQueue();
        SpecialFishCycle::getInstance()->reset();
    }

    // The counter values (after the tick) of the next `ticks` ticks that release something.
    static std::vector<std::pair<int, SpecialFishCycle::Release>> releases(int ticks) {
        std::vector<std::pair<int, SpecialFishCycle::Release>> seen;
        for (int i = 0; i < ticks; ++i) {
            const SpecialFishCycle::Release r = SpecialFishCycle::getInstance()->tick();
            if (r != SpecialFishCycle::RELEASE_NONE) {
                // The counter is read after the tick, so a release on the wrap tick is recorded
                // under 0, not 60 or 61.
                seen.emplace_back(SpecialFishCycle::getInstance()->getCounter(), r);
            }
        }
        return seen;
    }
};

TEST_F(SpecialFishCycleTest, SlotsComeFromTheDrawsAndTheWrapTickBringsACircle) {
    using R = SpecialFishCycle;
    struct Case {
        const char* name;
        long drawA, drawB, drawF;
        std::vector<std::pair<int, SpecialFishCycle::Release>> expected;
    };
    // The draws are offsets added to fixed bases: circle A = 15 + drawA, circle B = 35 + drawB,
    // fare = 30 + drawF. Draws of 3, 2 and 7 put both B and the fare on 37, where the circle wins.
    const Case cases[] = {
        {"lowest draws",
         0,
         0,
         0,
         {{15, R::RELEASE_COIN_CIRCLE},
          {30, R::RELEASE_TELEPHONE_FARE},
          {35, R::RELEASE_COIN_CIRCLE},
          {0, R::RELEASE_COIN_CIRCLE}}},
        {"highest draws",
         9,
         9,
         9,
         {{24, R::RELEASE_COIN_CIRCLE},
          {39, R::RELEASE_TELEPHONE_FARE},
          {44, R::RELEASE_COIN_CIRCLE},
          {0, R::RELEASE_COIN_CIRCLE}}},
        // The fare slot on a circle slot: that cycle has no gift fish.
        {"fare on circle B",
         3,
         2,
         7,
         {{18, R::RELEASE_COIN_CIRCLE}, {37, R::RELEASE_COIN_CIRCLE}, {0, R::RELEASE_COIN_CIRCLE}}},
    };
    for (const Case& c : cases) {
        // After a reset the next tick draws the slots, so each case takes its own three draws.
        SpecialFishCycle::getInstance()->reset();
        {
            QueuedDraws draws{c.drawA, c.drawB, c.drawF};
            // 61 ticks: 1 .. 60, then the wrap to 0.
            EXPECT_EQ(releases(61), c.expected) << c.name;
        }
        EXPECT_EQ(SpecialFishCycle::getInstance()->getCounter(), 0) << c.name;
    }
}

TEST_F(SpecialFishCycleTest, SlotsAreRedrawnOnTheTickAfterTheWrap) {
    SpecialFishCycle* cycle = SpecialFishCycle::getInstance();
    {
        QueuedDraws draws{0, 0, 0};
        releases(60);
    }
    EXPECT_EQ(cycle->getCounter(), 60);
    // The wrap tick draws nothing: it only brings the circle fish.
    {
        QueuedDraws none{};
        EXPECT_EQ(cycle->tick(), SpecialFishCycle::RELEASE_COIN_CIRCLE);
    }
    EXPECT_EQ(cycle->getCounter(), 0);
    {
        QueuedDraws draws{4, 5, 6};
        // This tick takes the draws in the order A, B, fare: 15 + 4 = 19, 35 + 5 = 40 and 30 + 6 =
        // 36. It only moves the counter to 1, well before the earliest slot, so nothing is
        // released.
        EXPECT_EQ(cycle->tick(), SpecialFishCycle::RELEASE_NONE);
    }
    EXPECT_EQ(cycle->getCircleSlotA(), 19);
    EXPECT_EQ(cycle->getCircleSlotB(), 40);
    EXPECT_EQ(cycle->getFareSlot(), 36);
}

TEST_F(SpecialFishCycleTest, TheFirstCycleHasNoWrapBeforeItsFirstDraw) {
    QueuedDraws draws{0, 0, 0};
    // The first tick of the run draws and moves to 1; nothing is released at 0 before it.
    EXPECT_EQ(SpecialFishCycle::getInstance()->tick(), SpecialFishCycle::RELEASE_NONE);
    EXPECT_EQ(SpecialFishCycle::getInstance()->getCounter(), 1);
}

// --- the play scene's sea ---

class SeaTest : public PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // The reset comes before the scene starts, so that ticks of the running scene count from a
        // fresh cycle.
        SpecialFishCycle::getInstance()->reset();
        ASSERT_NE(startPlayScene(), nullptr);
        // The entry's first frame, so the scene is running.
        app.advance(1.0 / 60);
    }
    void TearDown() override {
        GameRandom::clearQueue();
        SpecialFishCycle::getInstance()->reset();
        // The base class tears down last, after the shared queue and cycle have been cleaned up.
        PlaySceneFixture::TearDown();
    }

    GameLayer::FishList* fishes() const { return layer->getFishes(); }

    // Fills the sea with `count` fish that stay where they are.
    void fillSea(size_t count) {
        // The count includes fish already in the list, so this fills up to `count` and does not
        // add that many. A fish goes into both the batch node and the list, and gets neither a
        // path nor a goFish call, which is why it stays put.
        while (fishes()->size() < count) {
            Fish* fish = Fish::createSpecificFish(layer, Fish::FISH_7, false, 1.0f);
            layer->getBatchNodeFish()->addChild(fish);
            fishes()->pushBack(fish);
        }
    }

    engine::Sprite* background(const char* name) const {
        // The result is null both when no child has this name and when the child is not a sprite.
        return dynamic_cast<engine::Sprite*>(layer->getRoot()->getChildByName(name));
    }

    // The ripple grid on the root (the play scene keeps one at a time).
    engine::NodeGrid* waterGrid() const {
        // The grid is found by its type, so the first NodeGrid among the children is returned, and
        // null if there is none.
        for (engine::Node* child : layer->getRoot()->getChildren()) {
            if (auto* grid = dynamic_cast<engine::NodeGrid*>(child)) {
                return grid;
            }
        }
        return nullptr;
    }

    FishMatrix* formation() const {
        // Null means that no formation is running; tests use this to check both its start and its
        // end.
        for (engine::Node* child : layer->getRoot()->getChildren()) {
            if (auto* matrix = dynamic_cast<FishMatrix*>(child)) {
                return matrix;
            }
        }
        return nullptr;
    }

    // Runs a whole background switch step by step, without the clock.
    void switchBackground() {
        // The ten steps are the whole fade, each a tenth of the opacity. The last one also turns
        // matrix mode on, so a caller is left with normal spawning off.
        layer->prepareSwitchBg(0);
        for (int step = 0; step < 10; ++step) {
            layer->switchBg(0);
        }
    }
};

TEST_F(SeaTest, TopsUpWhileThirtySevenOrFewerSwim) {
    struct Case {
        size_t inSea;
        bool topsUp;
    };
    // 37 and 38 are the two sides of the limit; 0 and 45 lie well away from it.
    const Case cases[] = {{0, true}, {37, true}, {38, false}, {45, false}};
    for (const Case& c : cases) {
        fishes()->clear();
        fillSea(c.inSea);
        // The reset makes the next tick a drawing tick that moves the counter to 1. The earliest
        // slot is 15, so growth of the list can only come from the group top-up.
        SpecialFishCycle::getInstance()->reset();
        {
            // The cycle's slot draws, so that this tick releases no special fish.
            GameRandom::clearQueue();
            GameRandom::queue({0, 0, 0});
            layer->updateFish(0.5f);
            GameRandom::clearQueue();
        }
        if (c.topsUp) {
            // Only growth is checked, because the size of the group that joins is not fixed here.
            EXPECT_GT(fishes()->size(), c.inSea) << c.inSea << " in the sea";
        } else {
            EXPECT_EQ(fishes()->size(), c.inSea) << c.inSea << " in the sea";
        }
    }
}

TEST_F(SeaTest, SpecialFishJoinTheSeaOnTheirTicks) {
    // 40 is above the limit of 37 and the special fish only add to it, so every new fish below
    // comes from the cycle.
    fillSea(40);  // no group top-up
    SpecialFishCycle* cycle = SpecialFishCycle::getInstance();
    GameRandom::queue({0, 0, 0});  // A = 15, B = 35, F = 30
    int circles = 0;
    int fares = 0;
    // Ticks 15, 30 and 35 each release a fish, and tick 61 is the wrap to 0 with the last circle.
    for (int tick = 1; tick <= 61; ++tick) {
        const size_t before = fishes()->size();
        layer->updateFish(0.5f);
        if (fishes()->size() == before) {
            continue;
        }
        ASSERT_EQ(fishes()->size(), before + 1) << "tick " << tick;
        // A fish that joins is appended, so the newest one is at the end of the list.
        Fish* fish = fishes()->at(fishes()->size() - 1);
        EXPECT_EQ(fish->getParent(), layer->getBatchNodeFish());
        EXPECT_TRUE(fish->getPathActions() != nullptr);
        if (fish->getSpecialAttr() == Fish::SPEC_COIN_CIRCLE) {
            ++circles;
            // These are the two circle slots for draws of 0, and the wrap.
            EXPECT_TRUE(cycle->getCounter() == 15 || cycle->getCounter() == 35 ||
                        cycle->getCounter() == 0)
                << cycle->getCounter();
        } else {
            ++fares;
            EXPECT_EQ(fish->getSpecialAttr(), Fish::SPEC_TELEPHONE_FARE);
            EXPECT_EQ(fish->getFishType(), Fish::GOLD_FISH);
            EXPECT_EQ(cycle->getCounter(), 30);
        }
    }
    EXPECT_EQ(circles, 3);
    EXPECT_EQ(fares, 1);
}

TEST_F(SeaTest, AFishThatSwimsOffLeavesTheListAndTheScene) {
    // This reference keeps the fish alive after the list and the scene have let go of it, so that
    // it can still be examined at the end.
    engine::RefPtr<Fish> fish(Fish::createSpecificFish(layer, Fish::FISH_7, false, 1.0f));
    fish->setPosition(100, 100);
    Fish::ActionList* path = Fish::ActionList::create();
    // One second of movement from x = 100 to x = -200. The checks at 0.9 s and 1.1 s stand on
    // either side of the end of the path.
    path->pushBack(engine::MoveBy::create(1, Vec2(-300, 0)));
    // The path has to be set before goFish, which starts the fish on it.
    fish->setPathActions(path);
    layer->getBatchNodeFish()->addChild(fish.get());
    fish->goFish();
    fishes()->pushBack(fish.get());

    app.advance(0.9);
    EXPECT_TRUE(fishes()->contains(fish.get()));
    app.advance(0.2);
    EXPECT_FALSE(fishes()->contains(fish.get()));
    EXPECT_EQ(fish->getParent(), nullptr);
}

TEST_F(SeaTest, CrossFadeSteps) {
    engine::Sprite* shown = background("sp_bg");
    engine::Sprite* incoming = background("sp_bg1");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(incoming, nullptr);
    // Preparing shows the incoming picture fully transparent and schedules the fade steps. The
    // clock is not advanced afterwards, so the direct calls below are the only steps taken.
    layer->prepareSwitchBg(0);
    EXPECT_TRUE(incoming->isVisible());
    EXPECT_EQ(incoming->getOpacity(), 0);
    EXPECT_TRUE(layer->isScheduled("switchBg"));
    ASSERT_NE(incoming->getSpriteFrame(), nullptr);
    // Searching for the file name lets the path have a folder in front of it.
    EXPECT_EQ(
        incoming->getSpriteFrame()->getTexture()->getPath().find("bg02.jpg") != std::string::npos,
        true)
        << incoming->getSpriteFrame()->getTexture()->getPath();

    struct Step {
        int outgoing, incoming, grid;
    };
    // Step n gives the incoming picture n tenths of 255 and the outgoing one the rest of the
    // tenths, each rounded down: step 3 gives 76 and 178. The grid has the opacity of the picture
    // it covers, so it falls to 127 at step 5 and rises again from there.
    constexpr Step steps[] = {
        {229, 25, 229},  {204, 51, 204}, {178, 76, 178}, {153, 102, 153}, {127, 127, 127},
        {102, 153, 153}, {76, 178, 178}, {51, 204, 204}, {25, 229, 229},  {0, 255, 255},
    };
    engine::NodeGrid* firstGrid = waterGrid();
    ASSERT_NE(firstGrid, nullptr);
    EXPECT_EQ(firstGrid->getTarget(), shown);
    for (int s = 1; s <= 10; ++s) {
        const Step& expected = steps[s - 1];
        layer->switchBg(0);
        EXPECT_EQ(shown->getOpacity(), expected.outgoing) << "step " << s;
        EXPECT_EQ(incoming->getOpacity(), expected.incoming) << "step " << s;
        // The grid is looked up again on each step, since the one found before the fade need not
        // be the one in use after the hand-over.
        ASSERT_NE(waterGrid(), nullptr);
        EXPECT_EQ(waterGrid()->getOpacity(), expected.grid) << "step " << s;
        // Half-way the ripple moves over to the incoming picture.
        EXPECT_EQ(waterGrid()->getTarget(), s < 5 ? shown : incoming) << "step " << s;
    }
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(incoming->isVisible());
    // The last step has to stop its own timer, or the fade would go on past full opacity.
    EXPECT_FALSE(layer->isScheduled("switchBg"));
}

// Only the pictures on screen stay in memory: a background hidden at the end of a switch
// lets its picture go, and the next switch gives it the next one.
TEST_F(SeaTest, AHiddenBackgroundLetsGoOfItsPicture) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    auto picture = [](engine::Sprite* sprite) {
        // A hidden background has no texture, so the path may only be read after this check.
        return sprite->getTexture() ? sprite->getTexture()->getPath() : std::string("none");
    };
    // As in play: frames pass (and let go of what they made) during the cross-fade.
    auto switchBackground = [this] {
        // Inside this test the lambda hides the fixture's method of the same name.
        layer->prepareSwitchBg(0);
        app.step();
        for (int step = 0; step < 10; ++step) {
            layer->switchBg(0);
        }
    };
    // The picture has to be in the cache at first, or its absence after the switch would prove
    // nothing.
    ASSERT_NE(cache->getTextureForKey("bg01.jpg"), nullptr);
    switchBackground();
    EXPECT_EQ(picture(background("sp_bg")), "none");
    EXPECT_EQ(cache->getTextureForKey("bg01.jpg"), nullptr);
    EXPECT_NE(picture(background("sp_bg1")).find("bg02.jpg"), std::string::npos);
    switchBackground();
    // The two sprites swap roles on every switch, so sp_bg comes back with the third picture while
    // sp_bg1 gives up the second.
    EXPECT_NE(picture(background("sp_bg")).find("bg03.jpg"), std::string::npos);
    EXPECT_EQ(picture(background("sp_bg1")), "none");
    EXPECT_EQ(cache->getTextureForKey("bg02.jpg"), nullptr);
    // The sprite kept its size for the next picture.
    EXPECT_EQ(background("sp_bg1")->getContentSize(), engine::Size(960, 720));
}

TEST_F(SeaTest, BackgroundsMusicAndBubblesFollowTheNumber) {
    struct Case {
        int background;
        const char* music;
        long bubbleDraw;
        Vec2 bubble;
    };
    // From the first switch on: 2, 3, then back to 1.
    const Case cases[] = {
        {2, "BGMusic1.mp3", 0, {154, 126}},
        {3, "BGMusic2.ogg", 3, {660, 95}},
        {1, "BGMusic0.mp3", 2, {705, 410}},
        {2, "BGMusic1.mp3", 1, {222, 393}},
    };
    // Before any switch, background 1's places.
    {
        QueuedDraws draw{1};
        layer->addPaoPao(30);
    }
    for (const Case& c : cases) {
        switchBackground();
        EXPECT_EQ(layer->getBackgroundNumber(), c.background);
        EXPECT_EQ(audio->getMusicFile(), c.music) << c.background;
        // Counting after the switch keeps any nodes that the switch itself adds or removes out of
        // the comparison.
        const size_t before = layer->getRoot()->getChildren().size();
        {
            QueuedDraws draw{c.bubbleDraw};
            layer->addPaoPao(30);
        }
        ASSERT_EQ(layer->getRoot()->getChildren().size(), before + 1);
        // The new emitter is taken from the end of the child list before any frame runs.
        engine::Node* bubbles = layer->getRoot()->getChildren().back();
        ASSERT_NE(dynamic_cast<engine::ParticleSystem*>(bubbles), nullptr);
        EXPECT_EQ(bubbles->getLocalZOrder(), 10);
        EXPECT_EQ(bubbles->getPosition(), c.bubble) << "background " << c.background;
    }
}

TEST_F(SeaTest, TheSwitchTimerRunsEveryFourMinutes) {
    EXPECT_TRUE(layer->isScheduled("prepareSwitchBg"));
    // The timer is due at 240 s. This stops just short of it, and one second more passes it.
    app.advance(239.5);
    EXPECT_EQ(layer->getBackgroundNumber(), 1);
    app.advance(1);
    EXPECT_EQ(layer->getBackgroundNumber(), 2);
}

TEST_F(SeaTest, MatrixModeWaitsFifteenSecondsThenAFormationTakesOver) {
    switchBackground();
    // From the end of the switch: no spawning, matrix mode on.
    EXPECT_TRUE(layer->isMatrixMode());
    EXPECT_FALSE(layer->isNormalSpawning());
    EXPECT_TRUE(layer->isScheduled("delayToMatrixMode"));
    // Nothing is spawned while the formation is awaited.
    const size_t before = fishes()->size();
    // The special-fish cycle has to stand still as well, not just the group top-up, so its counter
    // is compared too.
    const int counter = SpecialFishCycle::getInstance()->getCounter();
    layer->updateFish(0.5f);
    EXPECT_EQ(fishes()->size(), before);
    EXPECT_EQ(SpecialFishCycle::getInstance()->getCounter(), counter);

    // 14.9 s is just short of the 15 s wait; with the next 0.2 s it is over.
    app.advance(14.9);
    EXPECT_EQ(formation(), nullptr);
    app.advance(0.2);
    FishMatrix* matrix = formation();
    ASSERT_NE(matrix, nullptr);
    EXPECT_TRUE(layer->getRateControl()->isMatrixMode());
    // Its fish joined the sea, swimming, in the fish batch.
    ASSERT_NE(matrix->getFishList(), nullptr);
    // Formation fish are in the matrix's own list and in the sea's list at once, but their parent
    // is the batch node, not the matrix.
    for (Fish* fish : *matrix->getFishList()) {
        EXPECT_TRUE(fishes()->contains(fish));
        EXPECT_EQ(fish->getParent(), layer->getBatchNodeFish());
    }
}

// Every formation, from its start in the play scene to the end of its last fish.
class FormationLifeTest : public SeaTest,
                          public ::testing::WithParamInterface<FishMatrix::FishMatrix_Type> {};

TEST_P(FormationLifeTest, EndsByItselfAndLeavesNoFishBehind) {
    const FishMatrix::FishMatrix_Type type = GetParam();
    layer->changeToMatrixMode();
    // Otherwise the 15 s timer would start a second formation while this one is running.
    layer->unschedule("delayToMatrixMode");
    {
        // The draw is used as the formation type, so the queue selects the one under test.
        QueuedDraws draw{static_cast<long>(type)};
        layer->startFishMatrix();
    }
    FishMatrix* matrix = formation();
    ASSERT_NE(matrix, nullptr);
    ASSERT_EQ(matrix->getMatrixType(), type);
    // These references keep the fish valid after the formation has gone and the sea has dropped
    // them, so each can be checked at the end.
    std::vector<engine::RefPtr<Fish>> formationFish;
    for (Fish* fish : *matrix->getFishList()) {
        formationFish.emplace_back(fish);
    }
    EXPECT_FALSE(formationFish.empty());

    const float duration = FishMatrix::getDuration(type);
    // The formation must still run half a second before its duration is up and be gone half a
    // second after.
    app.advance(duration - 0.5);
    EXPECT_NE(formation(), nullptr);
    EXPECT_TRUE(layer->isMatrixMode());
    app.advance(1);
    EXPECT_EQ(formation(), nullptr);
    EXPECT_FALSE(layer->isMatrixMode());
    EXPECT_TRUE(layer->isNormalSpawning());
    EXPECT_FALSE(layer->getRateControl()->isMatrixMode());

    // Released fish fly on for at most 10 s; the rows of the rank formation take a few
    // seconds more to leave.
    app.advance(15);
    // Leftover fish are counted first, so a failure gives one number instead of a message for each
    // fish.
    int left = 0;
    for (const engine::RefPtr<Fish>& fish : formationFish) {
        if (fish->getParent() || fishes()->contains(fish.get())) {
            ++left;
        }
    }
    EXPECT_EQ(left, 0) << "formation fish still in the sea";
}

// Each type listed here becomes a test of its own; a type that is not in the list is not run.
INSTANTIATE_TEST_SUITE_P(AllFormations, FormationLifeTest,
                         ::testing::Values(FishMatrix::MATRIX_HELIX, FishMatrix::MATRIX_RANK,
                                           FishMatrix::MATRIX_CIRCLE, FishMatrix::MATRIX_SCATTER,
                                           FishMatrix::MATRIX_ELLIPSE));

}  // namespace
