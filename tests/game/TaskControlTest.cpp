/*
 * Follows the timed fish-catching task from its offer to its end, by the tenth catch, by the clock
 * or by leaving the scene. The tests queue the random draws, run the clock to an offer, and settle
 * catches through the play scene, which reports them to the task control and its panel. Results
 * are read from the panel's numbers, the recorded usage events, the open dialogs and the coins.
 * Queued draws are used in order, so a leftover one would decide a later draw; the helpers
 * therefore check that the queue is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StillSeaFixture.h"
#include "bonus/GameTaskLayer.h"
#include "bonus/TaskControl.h"
#include "dialogs/NamedDialog.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fish/GameRandom.h"
#include "weapons/Bullet.h"
#include "weapons/CannonType.h"
#include "widgets/NumSprite.h"

namespace {

// The play scene with a still sea: the tests catch the fish they place with nets of their
// own, through the play scene's catch settlement, and watch the task control's offers.
class TaskControlTest : public StillSeaFixture {
protected:
    TaskControl* control() const { return layer->getTaskControl(); }
    // Null both without a control and while no task is running, so tests use it to ask whether an
    // offer is open.
    GameTaskLayer* panel() const { return control() ? control()->getTaskLayer() : nullptr; }

    // The panels on the play scene.
    int panelCount() const {
        // Counts the scene's children and not the control's own pointer, so a panel left behind by
        // an earlier control is found too.
        int count = 0;
        for (engine::Node* child : layer->getChildren()) {
            count += dynamic_cast<GameTaskLayer*>(child) != nullptr;
        }
        return count;
    }

    // Runs the clock to the first offer, whose kind comes from `draw`.
    void runToOffer(long draw) {
        ASSERT_EQ(panel(), nullptr);
        // The control started with the scene's entry, half a second before the fixture ended.
        app.advance(TaskControl::kInterval - 0.5 - 0.1);
        ASSERT_EQ(panel(), nullptr) << "offered early";
        // Queued just before the tick so that nothing earlier can take it. The clock stands 0.1 s
        // short of the interval and the next advance of 0.2 s ends 0.1 s past it.
        GameRandom::queue({draw});
        app.advance(0.2);
        ASSERT_NE(panel(), nullptr) << "no offer after " << TaskControl::kInterval << " s";
        EXPECT_EQ(GameRandom::queued(), 0u);
    }

    // Places one fish of each kind under a new net and settles it, every fish caught.
    void catchWithNet(const std::vector<Fish::FishType>& kinds) {
        std::vector<Fish*> fish;
        for (size_t i = 0; i < kinds.size(); ++i) {
            // The fish stand one unit apart from x = 480, so a long list still lies under the net.
            // Each gets a queued draw of 0, which makes it a catch; a fish the net missed would
            // leave its draw in the queue and fail the check below.
            fish.push_back(placeFish(kinds[i], {480.0f + i, 300}));
            GameRandom::queue({0});
        }
        Bullet* net = Bullet::createWithBulletType(CANNON_TYPE_1, 1, 1, layer,
                                                   layer->getBatchNodeMain(), {480, 300});
        net->showNet();
        // The fixture stopped the scene's callbacks, so the net is settled by this call.
        layer->checkBullet();
        EXPECT_EQ(GameRandom::queued(), 0u);
        for (Fish* f : fish) {
            // The message reads the fish only if it is still in the sea, and so still alive; a
            // caught one is used as a pointer to look up and nothing more.
            EXPECT_FALSE(inSea(f)) << "a fish of kind " << f->getFishType() << " escaped";
        }
    }
    void catchOfKind(Fish::FishType kind, int count) {
        catchWithNet(std::vector<Fish::FishType>(count, kind));
    }

    // The usage events of `name` recorded so far, by their attributes.
    static std::vector<std::map<std::string, std::string>> events(const std::string& name) {
        // Copies the attributes in recording order, so a test can compare the whole list and
        // thereby also rule out a second event of the same name.
        std::vector<std::map<std::string, std::string>> found;
        for (const auto& record : AnalyticsClient::getInstance()->pendingRecords()) {
            if (record.name == name) {
                found.push_back(record.attributes);
            }
        }
        return found;
    }

    bool awardOpen() const {
        for (const std::string& name : NamedDialog::openDialogs(layer)) {
            if (name == "GameAwardLayer") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(TaskControlTest, EveryOfferDrawsOneOfTheFiveKindsByTheDrawModuloFive) {
    // The rows past 4 show the wrap: 5 % 5 = 0 gives FISH_8 again, and 2147483646 % 5 = 1 gives
    // FISH_4.
    const struct {
        long draw;
        Fish::FishType kind;
    } cases[] = {{0, Fish::FISH_8},         {1, Fish::FISH_4},     {2, Fish::FISH_5},
                 {3, Fish::SHARK_PURPLE},   {4, Fish::SHARK_BLUE}, {5, Fish::FISH_8},
                 {2147483646, Fish::FISH_4}};
    for (const auto& c : cases) {
        layer->startTaskControl();  // a fresh control, as a new entry makes
        GameRandom::queue({c.draw});
        // Calling the tick directly makes the offer without running the clock through an interval
        // for each row.
        control()->restartTask(TaskControl::kInterval);
        ASSERT_NE(panel(), nullptr) << c.draw;
        EXPECT_EQ(control()->getFishKind(), c.kind) << c.draw;
        EXPECT_EQ(panel()->getFishKind(), c.kind) << c.draw;
        EXPECT_EQ(panelCount(), 1) << "the earlier control's panel stayed";
    }
    EXPECT_EQ(GameRandom::queued(), 0u);
}

TEST_F(TaskControlTest, ThePanelShowsTheFishFittedTheCountersAndShakesInPlace) {
    runToOffer(4);  // the blue shark, wider than high
    GameTaskLayer* shown = panel();
    const float top = engine::Director::getInstance()->getVisibleSize().height;
    EXPECT_EQ(shown->getParent(), layer);
    EXPECT_EQ(shown->getLocalZOrder(), TaskControl::kPanelZOrder);
    EXPECT_EQ(control()->getParent(), layer);
    EXPECT_FALSE(control()->isVisible());
    EXPECT_EQ(control()->getLocalZOrder(), -1);

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Sprite* background = shown->getBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSpriteFrame(), frames->findSpriteFrame("task_bg.png"));
    engine::Sprite* fish = shown->getFishSprite();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->getSpriteFrame(), frames->findSpriteFrame("shark_blue_1.png"));
    EXPECT_EQ(fish->getParent(), background);
    const engine::Size size = fish->getContentSize();
    ASSERT_GT(size.width, size.height);
    // The shark is wider than high, so its width is the side that must fill the box. The ASSERT
    // above guards this choice: for a tall picture the height would have to be compared.
    EXPECT_FLOAT_EQ(size.width * fish->getScale(), GameTaskLayer::kFishBox);
    EXPECT_EQ(fish->getPosition(), engine::Vec2(42, background->getContentSize().height / 2));

    NumSprite* count = shown->getCountNumber();
    NumSprite* time = shown->getTimeNumber();
    ASSERT_NE(count, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(count->getParent(), background);
    EXPECT_EQ(count->getNumberType(), NUM_TYPE_TASK_COUNT);
    // Both numbers pack two pairs of digits into one value: caught * 100 + wanted, so 0 of 10 is
    // 10, and minutes * 100 + seconds, so one minute is 100.
    EXPECT_EQ(count->getValue(), 10);  // 00.10
    EXPECT_EQ(count->getPosition(), engine::Vec2(120, 55));
    EXPECT_EQ(time->getNumberType(), NUM_TYPE_TASK_TIME);
    EXPECT_EQ(time->getValue(), 100);  // 01:00
    EXPECT_EQ(time->getPosition(), engine::Vec2(120, 25));

    // Out by 20 and back, three times over 1.2 s, ending where it began.
    float furthest = 0;
    // 80 frames are about 1.33 s, enough to see the whole shake through. The largest offset is
    // kept because the end position alone would look the same without any shake.
    for (int frame = 0; frame < 80; ++frame) {
        furthest = std::max(furthest, shown->getPosition().x - TaskControl::kPanelX);
        app.step();
    }
    EXPECT_NEAR(furthest, GameTaskLayer::kShakeDistance, 1);
    EXPECT_EQ(shown->getPosition(),
              engine::Vec2(TaskControl::kPanelX, top - TaskControl::kPanelBelowTop));
    EXPECT_EQ(shown->getNumberOfRunningActions(), 0u);
}

TEST_F(TaskControlTest, OnlyCatchesOfTheTasksKindCountThroughNetsAndTheBeam) {
    runToOffer(2);  // FISH_5
    std::vector<Fish::FishType> others;
    // Relies on the kinds being numbered without gaps from 0 up to ANY_KIND, so that each cast
    // gives a real kind.
    for (int kind = 0; kind < Fish::ANY_KIND; ++kind) {
        if (kind != Fish::FISH_5) {
            others.push_back(static_cast<Fish::FishType>(kind));
        }
    }
    catchWithNet(others);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getCaught(), 0);

    // A mixed net: three fish are caught, and the one FISH_5 among them moves the count from 0 to
    // 1.
    catchWithNet({Fish::FISH_8, Fish::FISH_5, Fish::SHARK_BLUE});
    EXPECT_EQ(panel()->getCaught(), 1);
    // The beam's catches count too.
    Fish* fish = placeFish(Fish::FISH_5, {300, 300});
    EXPECT_GT(layer->catchFish(fish, 2.0f), 0);
    // The caught count changes at once while the number drawn still says 00.10. After the refresh
    // it is 2 * 100 + 10 = 210.
    EXPECT_EQ(panel()->getCaught(), 2);
    // A catch is shown at the next refresh.
    EXPECT_EQ(panel()->getCountNumber()->getValue(), 10);
    app.advance(1.0);
    EXPECT_EQ(panel()->getCountNumber()->getValue(), 210);  // 02.10
}

TEST_F(TaskControlTest, TheTenthCatchEndsTheTaskAtOnceAndItsAwardPaysTwoThousand) {
    runToOffer(0);  // FISH_8
    catchOfKind(Fish::FISH_8, 9);
    ASSERT_NE(panel(), nullptr);
    app.advance(10);
    EXPECT_EQ(panel()->getCaught(), 9);
    EXPECT_EQ(panel()->getCountNumber()->getValue(), 910);
    GameTaskLayer* shown = panel();
    const int secondsLeft = shown->getSecondsLeft();
    // About ten of the sixty seconds have gone, so a task ending now cannot be ending by the
    // clock.
    EXPECT_GT(secondsLeft, 40);

    // The tenth catch removes the panel from the scene; this reference keeps it readable for the
    // checks that follow.
    engine::RefPtr<GameTaskLayer> kept(shown);
    catchOfKind(Fish::FISH_8, 1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(control()->hasTask());
    EXPECT_EQ(kept->getParent(), nullptr);
    // The clock of the removed panel stands where it was: the task ended within the catch, not at
    // a later tick.
    EXPECT_EQ(kept->getSecondsLeft(), secondsLeft);
    EXPECT_EQ(panelCount(), 0);
    EXPECT_EQ(events("TaskFinish"),
              (std::vector<std::map<std::string, std::string>>{{{"Type", "7"}}}));
    EXPECT_TRUE(events("TaskOver").empty());

    // The award pays when it closes, about 2.9 s later.
    EXPECT_TRUE(awardOpen());
    // Read after the last catch, since caught fish pay coins as well. The difference below is then
    // the award alone.
    const int coins = data()->getGameScore();
    app.advance(2.5);
    EXPECT_EQ(data()->getGameScore(), coins);
    app.advance(1.0);
    EXPECT_FALSE(awardOpen());
    EXPECT_EQ(data()->getGameScore(), coins + 2000);
}

TEST_F(TaskControlTest, TheClockCountsDownFromOneMinuteAndNineCaughtEndAsTaskOver) {
    runToOffer(3);  // the purple shark
    catchOfKind(Fish::SHARK_PURPLE, 9);
    // Taken after the nine catches have paid, so the final comparison shows that a task that ran
    // out adds nothing.
    const int coins = data()->getGameScore();
    GameTaskLayer* shown = panel();
    engine::RefPtr<GameTaskLayer> kept(shown);
    EXPECT_EQ(shown->getTimeNumber()->getValue(), 100);  // 01:00
    for (int second = 1; second < TaskControl::kSeconds; ++second) {
        app.advance(1.0);
        ASSERT_EQ(panel(), shown) << second;
        // After the first second 59 remain, after the 59th just 1. The loop stops there because
        // the next tick removes the panel.
        EXPECT_EQ(shown->getTimeNumber()->getValue(),
                  NumSprite::clockValue(TaskControl::kSeconds - second))
            << second;
    }
    EXPECT_EQ(shown->getTimeNumber()->getValue(), 1);  // 00:01, the last refresh
    EXPECT_TRUE(events("TaskOver").empty());

    app.advance(1.0);  // the tick that would show 00:00
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_FALSE(control()->hasTask());
    // An unfinished task also reports how many were caught, here 9; a finished one reports its
    // type alone.
    EXPECT_EQ(events("TaskOver"),
              (std::vector<std::map<std::string, std::string>>{{{"Type", "8"}, {"Nums", "9"}}}));
    EXPECT_TRUE(events("TaskFinish").empty());
    // Longer than the 2.9 s or so an award stays open, so one that was opened by mistake would
    // have paid by now.
    app.advance(5);
    EXPECT_FALSE(awardOpen());
    EXPECT_EQ(data()->getGameScore(), coins);
}

TEST_F(TaskControlTest, AnOfferTickDuringATaskMakesNoSecondPanelAndTheNextOfferComesAnIntervalOn) {
    runToOffer(1);
    GameTaskLayer* shown = panel();
    // Bait for the running task: if the tick drew a kind, this 3 would be used up and the kind
    // would turn to the purple shark.
    GameRandom::queue({3});
    control()->restartTask(TaskControl::kInterval);
    EXPECT_EQ(panel(), shown);
    EXPECT_EQ(panelCount(), 1);
    EXPECT_EQ(control()->getFishKind(), Fish::FISH_4);
    EXPECT_EQ(GameRandom::queued(), 1u) << "a running task drew a kind";
    // Without this the unused 3 would be taken by a later draw.
    GameRandom::clearQueue();

    // Ran out: the next offer is a whole interval after the end.
    app.advance(TaskControl::kSeconds);
    ASSERT_EQ(panel(), nullptr);
    // Half a second short of a full interval, then half a second past it, so the next offer is
    // pinned to a window of one second.
    app.advance(TaskControl::kInterval - 0.5);
    EXPECT_EQ(panel(), nullptr);
    app.advance(1.0);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(panelCount(), 1);
}

TEST_F(TaskControlTest, LeavingThePlaySceneTakesTheTaskAwayAndAReentryStartsAfresh) {
    runToOffer(0);
    // Removing the layer drops the scene's hold on all three. The references keep them alive for
    // the checks, and keep the old control's address from being reused, so that comparing it with
    // the new one means something.
    engine::RefPtr<TaskControl> first(control());
    engine::RefPtr<GameTaskLayer> shown(panel());
    engine::RefPtr<GameLayer> kept(layer);
    // Fetched first, because the layer has no parent once it is removed.
    engine::Node* scene = layer->getParent();
    layer->removeFromParent();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(layer->getTaskControl(), nullptr);

    scene->addChild(layer);
    ASSERT_NE(control(), nullptr);
    EXPECT_NE(control(), first.get());
    int controls = 0;
    for (engine::Node* child : layer->getChildren()) {
        controls += dynamic_cast<TaskControl*>(child) != nullptr;
    }
    EXPECT_EQ(controls, 1);
    EXPECT_EQ(panelCount(), 0);
    // The panel that went reports nothing, and the new control counts from the re-entry.
    app.advance(TaskControl::kSeconds + 1);
    EXPECT_TRUE(events("TaskOver").empty());
    EXPECT_EQ(panel(), nullptr);
    // Brings the time since the re-entry to the interval plus one second.
    app.advance(TaskControl::kInterval - TaskControl::kSeconds);
    EXPECT_NE(panel(), nullptr);
    EXPECT_EQ(panelCount(), 1);
}

TEST_F(TaskControlTest, OnlyAnAcceptedTaskAwardIsPassedOnToThePlayScene) {
    const struct {
        IPopupResult::PopupType type;
        IPopupResult::PopupResult result;
        int paid;
    } cases[] = {{IPopupResult::POPUP_TASK, IPopupResult::RESULT_OK, 500},
                 {IPopupResult::POPUP_TASK, IPopupResult::RESULT_CANCEL, 0},
                 {IPopupResult::POPUP_COINS, IPopupResult::RESULT_OK, 0},
                 {IPopupResult::POPUP_LEVEL_UP, IPopupResult::RESULT_OK, 0}};
    // Type and result must both match. Each row differs from the paying one in one of the two, and
    // the coins are read anew per row because the first row has changed them.
    for (const auto& c : cases) {
        const int before = data()->getGameScore();
        control()->onResult(c.type, c.result, 500);
        EXPECT_EQ(data()->getGameScore() - before, c.paid) << c.type << "," << c.result;
    }
}

TEST_F(TaskControlTest, EveryKindOfferedHasItsPictureAndAPanelWithoutReceiverEndsQuietly) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (Fish::FishType kind : TaskControl::kTaskKinds) {
        const char* frame = GameTaskLayer::getFishImageStr(kind);
        ASSERT_NE(frame, nullptr) << kind;
        EXPECT_NE(frames->findSpriteFrame(frame), nullptr) << frame;
    }
    // Kinds outside the offered five have no picture name and give null, which callers must check
    // before looking up a frame.
    for (Fish::FishType kind : {Fish::FISH_10, Fish::RICHES_FISH, Fish::GOLD_FISH}) {
        EXPECT_EQ(GameTaskLayer::getFishImageStr(kind), nullptr) << kind;
    }

    // No control made this panel, so nobody is told when it ends. The reference allows its parent
    // to be read after it has removed itself.
    engine::RefPtr<GameTaskLayer> alone(GameTaskLayer::create());
    alone->setParams(Fish::GOLD_FISH, 2, 1);  // no picture: shown without one
    layer->addChild(alone.get());
    EXPECT_EQ(alone->getFishSprite(), nullptr);
    app.advance(2.1);
    EXPECT_EQ(alone->getParent(), nullptr) << "the panel outlived its time";
}

}  // namespace
