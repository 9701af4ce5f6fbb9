/*
 * Plays the daily login reward through real starts of the game: the streak is stored, the dialog
 * opens over the play scene, and claiming pays coins or props. A test usually puts a streak in the
 * store, starts the game, acts on the dialog, and then checks the stored streak, the player's
 * goods and the usage events. Time moves through GameClock, so days can pass between starts. A
 * start remakes the player's record and the run flags, while entering the play scene again keeps
 * them, and several tests rest on that difference. Loops over cases call TearDown() and SetUp()
 * themselves to begin each case afresh.
 */
#include "bonus/LoginLayer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "dialogs/GameAwardLayer.h"
#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/KeyCode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"
#include "harness/GameDump.h"

using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

// The daily check and the login dialog on the play scene, over runs of the game on one
// store, with the game's clock moved on by whole days between them.
class LoginLayerTest : public PlaySceneFixture {
protected:
    // Set in the constructor, which gtest runs before SetUp(), so that the reward is still open
    // when the game starts.
    LoginLayerTest() { todaysLoginRewardTaken = false; }

    static GameData* data() { return GameData::getInstance(); }
    static int today() { return getCurrDays(); }

    // The login streak as stored.
    struct Streak {
        // A day number on the same scale as today(), so days can be added and subtracted.
        int lastDay;
        // Counts from 1 to 7 in a valid record. The dialog's day index counts from 0, so the
        // stored day is the index plus 1.
        int day;
        bool taken;
        bool operator==(const Streak&) const = default;
        // Lets gtest print a streak in readable form when a comparison fails.
        friend std::ostream& operator<<(std::ostream& os, const Streak& s) {
            return os << "{last " << s.lastDay << ", day " << s.day << ", taken " << s.taken << "}";
        }
    };
    // Read from the current record at each call, so after a restart it shows what the new record
    // took from the store.
    static Streak stored() {
        return {static_cast<int>(data()->readPlayerLoginTime()), data()->readPlayerLoginDayNum(),
                data()->readPlayerIsGetAward()};
    }

    // Starts the game as a player does: a first start, or a quit (which saves) and a new start
    // on the same store, with the record and its run flags made anew.
    void startGame() {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene()) {
            // The order matters: the record is saved before it is destroyed, and an empty scene
            // takes over first so that the old play scene is gone by then.
            GameData::getInstance()->save();
            director->replaceScene(engine::Scene::create());
            app.advance(0.1);
            // The old layer went with its scene, so the pointer is cleared until the new one is
            // found.
            layer = nullptr;
            GameData::destroyInstance();
            // Without this the game would still count as the same run, and the dialog is
            // considered once in a run.
            GameLayer::resetRunForTests();
            director->replaceScene(GameLayer::createScene());
            app.advance(0.1);
            layer = AppDelegate::findGameLayer();
        } else {
            ASSERT_NE(startPlayScene(), nullptr);
            app.advance(0.1);
        }
        ASSERT_NE(layer, nullptr);
    }
    // A start of the game `days` days after the last one.
    void startGameDaysLater(int days) {
        GameClock::advanceDays(days);
        startGame();
    }
    // Leaves the play scene for a new one in the same run.
    void enterPlaySceneAgain() {
        // The record and the run flags are left alone here, unlike in startGame().
        engine::Director::getInstance()->replaceScene(GameLayer::createScene());
        app.advance(0.1);
        layer = AppDelegate::findGameLayer();
        ASSERT_NE(layer, nullptr);
    }

    // Searches the play layer's direct children and gives null when no dialog is open. The pointer
    // is not held, so a test that uses the dialog after it closes must keep a reference of its
    // own.
    LoginLayer* dialog() const {
        for (engine::Node* child : layer->getChildren()) {
            if (auto* login = dynamic_cast<LoginLayer*>(child)) {
                return login;
            }
        }
        return nullptr;
    }
    std::vector<std::string> dialogsOnScreen() const {
        return NamedDialog::openDialogs(engine::Director::getInstance()->getRunningScene());
    }
    nlohmann::json dump() const { return nlohmann::json::parse(GameDump::toJson(layer)); }

    // A full press of one of the dialog's buttons: down, then up.
    static void press(LoginLayer* login, engine::ui::Button* button) {
        // The handler is called directly, without a touch on the screen. That allows pressing a
        // dialog that has already left the scene; the tests with real touches cover the way
        // through the dispatcher.
        ASSERT_NE(button, nullptr);
        login->onButtonClick(button, TouchEventType::BEGAN);
        login->onButtonClick(button, TouchEventType::ENDED);
    }
    void claim() {
        LoginLayer* login = dialog();
        ASSERT_NE(login, nullptr);
        press(login, login->getClaimButton());
    }
    void closeWithoutClaiming() {
        LoginLayer* login = dialog();
        ASSERT_NE(login, nullptr);
        press(login, login->getCloseButton());
    }

    // The day cards that show the claimed picture, by day index.
    std::vector<int> claimedCards() const {
        // A card counts as claimed when it shows this very frame object from the cache, so the
        // comparison is by pointer.
        engine::SpriteFrame* claimed =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("getBg.png");
        EXPECT_NE(claimed, nullptr);
        std::vector<int> cards;
        for (int i = 0; i < LoginLayer::kDayCount; ++i) {
            if (card(i)->getRenderer()->getSpriteFrame() == claimed) {
                cards.push_back(i);
            }
        }
        return cards;
    }
    // Needs an open dialog. The cards are found by name in its layout, with indexes from 0, so day
    // 1 is "CommonIconBg_0".
    engine::ui::ImageView* card(int index) const {
        char name[32];
        std::snprintf(name, sizeof name, "CommonIconBg_%d", index);
        auto* found = dynamic_cast<engine::ui::ImageView*>(
            engine::ui::LayoutLoader::findNode(dialog(), name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The "loginTimes" usage events sent so far, as "loginTimes/btnType".
    static std::vector<std::string> loginEvents() {
        std::vector<std::string> events;
        for (const auto& record : AnalyticsClient::getInstance()->pendingRecords()) {
            if (record.name == "loginTimes") {
                events.push_back(record.attributes.at("loginTimes") + "/" +
                                 record.attributes.at("btnType"));
                // Both attributes are read above, so a count of 2 means the event carries nothing
                // else.
                EXPECT_EQ(record.attributes.size(), 2u);
            }
        }
        return events;
    }

    // The sprites of the play layout's root whose picture is `frame`.
    int picturesOnRoot(const char* frame) const {
        engine::SpriteFrame* wanted =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        EXPECT_NE(wanted, nullptr) << frame;
        int count = 0;
        for (engine::Node* node : layer->getRoot()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(node);
            // Adds 1 for a match and 0 otherwise; children that are not sprites stop at the null
            // check.
            count += sprite && sprite->getSpriteFrame() == wanted;
        }
        return count;
    }

    // Counts since the audio requests began to be recorded, so a test compares the number before
    // and after a press.
    size_t clickSounds() const {
        size_t count = 0;
        for (const engine::AudioRequest& r : audio->getRequests()) {
            count +=
                r.kind == engine::AudioRequest::Kind::PlayEffect && r.file == "sound_button.ogg";
        }
        return count;
    }
};

// Follows one claim from start to end. The player begins with 1000 coins and day 1 pays 450, hence
// 1450.
TEST_F(LoginLayerTest, AFirstRunOffersDayOneAndClaimingPaysItOnce) {
    startGame();
    LoginLayer* login = dialog();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->getLocalZOrder(), GameLayer::kLoginLayerZOrder);
    EXPECT_EQ(login->getDayIndex(), 0);
    EXPECT_EQ(stored(), (Streak{today(), 1, false}));
    EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"LoginLayer"});
    nlohmann::json d = dump();
    EXPECT_EQ(d["login"], (nlohmann::json{{"day", 1}, {"taken", false}, {"last_day", today()}}));
    EXPECT_TRUE(claimedCards().empty());

    // Today's card pulses: 1.3 after 0.7 s, back to 1.0 after 1.4 s; the others stay.
    app.advance(0.6);
    // startGame() has already advanced 0.1 seconds, so this is 0.7 seconds into the pulse, its
    // largest point. The next 0.7 seconds bring it to 1.4 and back to normal size.
    EXPECT_NEAR(card(0)->getScale(), 1.3f, 0.02f);
    app.advance(0.7);
    EXPECT_NEAR(card(0)->getScale(), 1.0f, 0.02f);
    EXPECT_FLOAT_EQ(card(1)->getScale(), 1.0f);

    // Claiming takes the dialog off the scene. This reference keeps it alive for the second press
    // further down.
    engine::RefPtr<LoginLayer> kept(login);
    const size_t soundsBefore = clickSounds();
    claim();
    EXPECT_EQ(clickSounds(), soundsBefore + 1);
    // Paid at once, with the award on the play scene; the dialog has gone.
    EXPECT_EQ(data()->getGameScore(), 1450);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"GameAwardLayer"});
    EXPECT_EQ(stored(), (Streak{today(), 1, true}));
    EXPECT_EQ(loginEvents(), std::vector<std::string>{"1/1"});
    EXPECT_EQ(dump()["login"]["taken"], true);

    // A second press of the gone dialog, and the award's end, pay nothing more.
    press(kept.get(), kept->getClaimButton());
    // Long enough for the award to finish and leave the screen.
    app.advance(3.5);
    EXPECT_TRUE(dialogsOnScreen().empty());
    EXPECT_EQ(data()->getGameScore(), 1450);
    EXPECT_EQ(loginEvents(), std::vector<std::string>{"1/1"});
}

// Eight starts on eight days in a row, each with a claim. The eighth row shows day 1 again, with
// the same reward as the first.
TEST_F(LoginLayerTest, TheStreakRunsDayByDayPayingEachDaysRewardAndStartsAgainAfterDaySeven) {
    struct Day {
        int index;                      // the day index shown
        int coins;                      // paid with the award
        int laser, energy, bomb, food;  // props added
        const char* flyIn;              // the prop's fly-in picture, or none
    } week[] = {
        {0, 450, 0, 0, 0, 0, nullptr},
        {1, 600, 0, 0, 0, 0, nullptr},
        {2, 0, 0, 0, 0, 2, "prop_foods.png"},
        {3, 900, 0, 0, 0, 0, nullptr},
        {4, 0, 0, 1, 0, 0, "prop_sandian.png"},
        {5, 0, 0, 0, 1, 0, "prop_boom.png"},
        {6, 0, 1, 0, 0, 0, "prop_spread_shot.png"},
        {0, 450, 0, 0, 0, 0, nullptr},  // the day after day 7
    };
    startGame();
    for (size_t n = 0; n < std::size(week); ++n) {
        const Day& day = week[n];
        SCOPED_TRACE(testing::Message() << "run " << n + 1);
        // The first start has happened above, so the clock moves on from the second row.
        if (n > 0) {
            startGameDaysLater(1);
        }
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getDayIndex(), day.index);
        EXPECT_EQ(stored(), (Streak{today(), day.index + 1, false}));
        // The cards before today's must show as claimed and today's must not: for index 2 that is
        // cards 0 and 1.
        std::vector<int> passed;
        for (int i = 0; i < day.index; ++i) {
            passed.push_back(i);
        }
        EXPECT_EQ(claimedCards(), passed);

        // The goods add up over the week, so each row compares the change made by its own claim.
        const int coins = data()->getGameScore();
        const int laser = data()->getLaserCount();
        const int energy = data()->getEnergyBallCount();
        const int bomb = data()->getBombCount();
        const int food = data()->getFoodCount();
        claim();
        EXPECT_EQ(data()->getGameScore() - coins, day.coins);
        EXPECT_EQ(data()->getLaserCount() - laser, day.laser);
        EXPECT_EQ(data()->getEnergyBallCount() - energy, day.energy);
        EXPECT_EQ(data()->getBombCount() - bomb, day.bomb);
        EXPECT_EQ(data()->getFoodCount() - food, day.food);
        const std::vector<std::string> shown = dialogsOnScreen();
        // The comparison on the right is 1 or 0, so coins must bring one award dialog and a prop
        // must bring none. A prop flies in on the play layout instead.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "GameAwardLayer"), day.coins > 0);
        if (day.flyIn) {
            EXPECT_EQ(picturesOnRoot(day.flyIn), 1);
        }
        EXPECT_EQ(stored(), (Streak{today(), day.index + 1, true}));
        app.advance(3.5);  // the award or the fly-in ends
        EXPECT_TRUE(dialogsOnScreen().empty());
    }
    // The number before the slash is the day claimed, so it returns to 1 after 7.
    EXPECT_EQ(loginEvents(),
              (std::vector<std::string>{"1/1", "2/1", "3/1", "4/1", "5/1", "6/1", "7/1", "1/1"}));
}

// A last login two days ago means that one day was skipped, and that is enough to lose the streak,
// claimed or not.
TEST_F(LoginLayerTest, AMissedDayOrAnEmptyRecordStartsTheStreakAgainAtDayOne) {
    struct Case {
        const char* name;
        int daysAgo;  // of the stored last login; -1: nothing stored
        int day;
        bool taken;
    } cases[] = {
        {"a day missed after day 5", 2, 5, true},
        {"a day missed, not claimed", 2, 3, false},
        {"a month away", 30, 7, true},
        {"the first run", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative value leaves the store untouched, which is the state of a first run.
        if (c.daysAgo >= 0) {
            storeLogin(today() - c.daysAgo, c.day, c.taken);
        }
        startGame();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getDayIndex(), 0);
        EXPECT_TRUE(claimedCards().empty());
        EXPECT_EQ(stored(), (Streak{today(), 1, false}));
        // gtest sets up before the first case and tears down after the last, so this pair in
        // between keeps the calls balanced and gives the next case an empty store.
        TearDown();
        SetUp();
    }
}

TEST_F(LoginLayerTest, AClaimedRewardIsNotOfferedAgainTheSameDay) {
    startGame();
    claim();
    app.advance(3.5);
    GameClock::advance(5 * 3600);  // still the same day in UTC
    startGame();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(dialogsOnScreen().empty());
    EXPECT_EQ(stored(), (Streak{today(), 1, true}));
    // The record was destroyed and built anew by the second start, so these coins can only have
    // come from the store.
    EXPECT_EQ(data()->getGameScore(), 1450) << "the claimed coins were saved";
}

// A login yesterday with day 2 claimed makes today day 3, index 2. Closing keeps the day open as
// not taken, so another start on the same day neither advances the streak nor loses it.
TEST_F(LoginLayerTest, ClosingWithoutClaimingOffersTheSameDayAgainAtTheNextStart) {
    storeLogin(today() - 1, 2, true);
    startGame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getDayIndex(), 2);
    const int food = data()->getFoodCount();
    closeWithoutClaiming();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(dialogsOnScreen().empty()) << "no award for a closed dialog";
    EXPECT_EQ(data()->getFoodCount(), food);
    EXPECT_EQ(data()->getGameScore(), 1000);
    EXPECT_EQ(stored(), (Streak{today(), 3, false}));
    // Closing the dialog sends the event too, although nothing was paid.
    EXPECT_EQ(loginEvents(), std::vector<std::string>{"3/1"});

    startGame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getDayIndex(), 2);
    EXPECT_EQ(claimedCards(), (std::vector<int>{0, 1}));
    EXPECT_EQ(stored(), (Streak{today(), 3, false}));
    claim();
    // Day 3 pays two of the food prop, now that it is claimed.
    EXPECT_EQ(data()->getFoodCount(), food + 2);
    EXPECT_EQ(stored(), (Streak{today(), 3, true}));
}

// The stored last login lies in the future, as when the player sets the clock back after playing.
// The streak must survive unchanged, so that neither a reward nor a reset comes of it.
TEST_F(LoginLayerTest, AClockSetBackShowsNothingAndStoresNothing) {
    struct Case {
        int daysAhead;  // of the stored last login, after today
        int day;
        bool taken;
    } cases[] = {{1, 4, false}, {1, 4, true}, {40, 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daysAhead << " days ahead, taken " << c.taken);
        const Streak before{today() + c.daysAhead, c.day, c.taken};
        storeLogin(before.lastDay, before.day, before.taken);
        engine::startLogCapture();
        startGame();
        const std::string log = engine::stopLogCapture();
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(stored(), before);
        EXPECT_NE(log.find("is before the last login"), std::string::npos) << log;

        // When the clock reaches the stored day, that day's offer stands as it was.
        startGameDaysLater(c.daysAhead);
        // The clock now stands on the stored day, which counts as a second start that day: a taken
        // reward stays taken, an open one is offered.
        EXPECT_EQ(dialog() != nullptr, !c.taken);
        if (dialog()) {
            // The stored day 4 is shown as index 3.
            EXPECT_EQ(dialog()->getDayIndex(), c.day - 1);
        }
        EXPECT_EQ(stored(), before);
        TearDown();
        SetUp();
    }
}

// The check belongs to the run and not to the scene or the day. Even a new day brings no dialog
// until the game is started again.
TEST_F(LoginLayerTest, TheDialogIsConsideredOnlyOnceInARun) {
    startGame();
    ASSERT_NE(dialog(), nullptr);
    // Leaving the play scene with the dialog still open, and again after closing it, also
    // when the day has changed meanwhile: no second dialog in this run.
    enterPlaySceneAgain();
    EXPECT_EQ(dialog(), nullptr);
    GameClock::advanceDays(1);
    enterPlaySceneAgain();
    EXPECT_EQ(dialog(), nullptr);
    // The streak still carries the day of the start, now yesterday, because later entries to the
    // scene do not touch it.
    EXPECT_EQ(stored(), (Streak{today() - 1, 1, false}));
    EXPECT_TRUE(loginEvents().empty());

    // The next run offers the new day.
    startGame();
    ASSERT_NE(dialog(), nullptr);
    // Yesterday's day 1 was never claimed, yet the streak goes on to day 2: logging in is what
    // counts.
    EXPECT_EQ(dialog()->getDayIndex(), 1);
}

TEST_F(LoginLayerTest, WhileOpenItTakesEveryTouchAndKeyAndARealTouchOnCloseGivesThemBack) {
    // The key test below reads the captured log, so the output to stderr is turned off for the
    // length of this test and back on at the end.
    engine::setLogToStderr(false);
    startGame();
    app.advance(0.6);  // the drop-in has landed
    ASSERT_NE(dialog(), nullptr);
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The same tap is used with the dialog open and closed, so the number of shots tells who
    // received it.
    auto tapSea = [&] {
        touchAt(app, engine::TouchPhase::Began, Vec2(480, 300));
        touchAt(app, engine::TouchPhase::Ended, Vec2(480, 300));
        app.advance(0.2);
    };
    // A key that reaches the play scene leaves a line in the log, and that line is the evidence
    // looked for. Press and release are both sent because the scene logs the release.
    auto backKeyReachesThePlayScene = [&] {
        engine::startLogCapture();
        events->dispatchKey(engine::KeyCode::BACK, true);
        events->dispatchKey(engine::KeyCode::BACK, false);
        return engine::stopLogCapture().find("GameLayer::onKeyReleased") != std::string::npos;
    };

    tapSea();
    EXPECT_EQ(layer->getPlayTally().shots, 0);
    EXPECT_FALSE(backKeyReachesThePlayScene());
    // The back key neither passes through the dialog nor closes it.
    ASSERT_NE(dialog(), nullptr);

    // The centre is worked out while the dialog is still there, and after it has landed, or the
    // touch would miss the button.
    const Vec2 close = centreOfNode(dialog(), "button_close");
    touchAt(app, engine::TouchPhase::Began, close);
    touchAt(app, engine::TouchPhase::Ended, close);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(stored(), (Streak{today(), 1, false}));
    tapSea();
    EXPECT_EQ(layer->getPlayTally().shots, 1);
    EXPECT_TRUE(backKeyReachesThePlayScene());
    engine::setLogToStderr(true);
}

// Same result as the direct press, but through the dispatcher, which also shows that the sea under
// the button does not get the touch.
TEST_F(LoginLayerTest, ARealTouchOnClaimPaysTheReward) {
    startGame();
    app.advance(0.6);
    ASSERT_NE(dialog(), nullptr);
    const Vec2 get = centreOfNode(dialog(), "Button_get");
    touchAt(app, engine::TouchPhase::Began, get);
    touchAt(app, engine::TouchPhase::Ended, get);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(data()->getGameScore(), 1450);
    EXPECT_EQ(layer->getPlayTally().shots, 0) << "the touch on the button fired no shot";
    EXPECT_EQ(stored(), (Streak{today(), 1, true}));
}

// Covers days below 1 and above 7, stored today and yesterday. Yesterday's 0 is the subtle one,
// since adding a day to it would look valid. All of these rows lead to day 1, and its reward can
// be claimed as usual.
TEST_F(LoginLayerTest, AStoredDayOutOfRangeStartsTheStreakAtDayOne) {
    struct Case {
        int daysAgo;
        int day;
    } cases[] = {{0, 0}, {0, 12}, {0, -2}, {1, -3}, {1, 0}, {1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daysAgo << " days ago, day " << c.day);
        storeLogin(today() - c.daysAgo, c.day, false);
        startGame();
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getDayIndex(), 0);
        EXPECT_TRUE(claimedCards().empty());
        EXPECT_EQ(stored(), (Streak{today(), 1, false}));
        claim();
        EXPECT_EQ(data()->getGameScore(), 1450);
        TearDown();
        SetUp();
    }
}

// With both buttons gone the dialog could not be closed and would hold the touches for good, so it
// must not open at all.
TEST_F(LoginLayerTest, ALayoutWithoutButtonsShowsNoDialogAndTheOfferWaitsForTheNextStart) {
    TempDir folder;
    useLayoutWithout(folder, LoginLayer::kLayoutFile, {"Button_get", "button_close"});
    engine::startLogCapture();
    startGame();
    const std::string log = engine::stopLogCapture();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(log.find("has no button to close the dialog"), std::string::npos) << log;
    EXPECT_NE(log.find("the login reward cannot be shown"), std::string::npos) << log;
    // The streak has been stored as not taken even though nothing was shown, and that keeps the
    // reward for the next start.
    EXPECT_EQ(stored(), (Streak{today(), 1, false}));
    GameData::getInstance()->setGameScore(1000);
    touchAt(app, engine::TouchPhase::Began, Vec2(480, 300));
    touchAt(app, engine::TouchPhase::Ended, Vec2(480, 300));
    app.advance(0.2);
    // A shot proves that no unseen dialog is left over the play scene taking the input.
    EXPECT_EQ(layer->getPlayTally().shots, 1) << "the sea takes touches";
}

// One way to close the dialog is enough to show it. The claim button and a card are missing, which
// is logged, while the close button still works.
TEST_F(LoginLayerTest, MissingCardsAndAMissingClaimButtonAreLoggedAndTheRestWorks) {
    TempDir folder;
    useLayoutWithout(folder, LoginLayer::kLayoutFile, {"Button_get", "CommonIconBg_3"});
    // The card taken out is index 3, day 4, one that today's dialog would mark as claimed, so the
    // marking has to cope with the gap.
    storeLogin(today() - 1, 4, true);
    engine::startLogCapture();
    startGame();
    const std::string log = engine::stopLogCapture();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getDayIndex(), 4);
    EXPECT_EQ(dialog()->getClaimButton(), nullptr);
    EXPECT_NE(log.find("\"Button_get\" is missing"), std::string::npos) << log;
    EXPECT_NE(log.find("\"CommonIconBg_3\" is missing"), std::string::npos) << log;
    closeWithoutClaiming();
    EXPECT_EQ(dialog(), nullptr);
    // Day 5 stays open, as closing does not claim it.
    EXPECT_EQ(stored(), (Streak{today(), 5, false}));
}

}  // namespace
