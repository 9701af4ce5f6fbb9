/*
 * Drives the quit dialog with back keys and taps over a running play scene. The back key toggles
 * it: one press opens the dialog, the next closes it. Quit reports a bucket of the coins left,
 * saves them and ends the game after a delay, while continue saves and closes. The tests watch
 * this through the pending analytics records, the saved score, the Director's end request and the
 * shot count, which shows who receives the touches. Because of the toggle, a test has to know
 * whether a dialog is open before it calls back().
 */
#include "dialogs/GameQuitLayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PlaySceneFixture.h"
#include "data/ServiceLine.h"
#include "data/ToUTF8.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBMFont.h"
#include "services/AnalyticsClient.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

// The play scene running, the analytics client started, as in a real run.
class GameQuitLayerTest : public DialogSceneFixture {
protected:
    // The base set-up comes first, so the client starts with the scene fixture already in place.
    void SetUp() override {
        DialogSceneFixture::SetUp();
        AnalyticsClient::getInstance()->start("test-key", "test");
    }

    void back() { pressKey(app, KeyCode::BACK); }
    static GameQuitLayer* shown() { return GameQuitLayer::getShown(); }
    // A tap on a button of the dialog that is shown.
    void tapButton(const char* name) {
        // Worked out once before the touch, since the dialog may be gone when the finger lifts. A
        // dialog must be shown when this is called.
        const Vec2 at = centreOfNode(shown(), name);
        touchAt(app, TouchPhase::Began, at);
        touchAt(app, TouchPhase::Ended, at);
    }
    // The "leftScore" of each "exitScore" reported so far.
    static std::vector<std::string> exitReports() {
        // The list holds the reports in the order of the pending records. They are not taken out,
        // so it grows over a test with several quits.
        std::vector<std::string> reports;
        for (const AnalyticsRecord& record : AnalyticsClient::getInstance()->pendingRecords()) {
            if (record.name == "exitScore") {
                EXPECT_EQ(record.attributes.size(), 1u);
                // A record without the attribute becomes "(none)" and fails the comparison
                // readably, where at() alone would throw.
                reports.push_back(record.attributes.count("leftScore")
                                      ? record.attributes.at("leftScore")
                                      : "(none)");
            }
        }
        return reports;
    }
    static int savedCoins() {
        // -1 stands for never saved, which keeps it apart from a saved 0.
        return engine::UserDefault::getInstance()->getIntegerForKey("m_score", -1);
    }
    static bool ended() { return engine::Director::getInstance()->isEndRequested(); }
    // A tap on the sea fires one shot: the play scene has the touches.
    void expectASeaTapFires() {
        // Sets enough coins for a shot whatever the test left behind. The current score is lost by
        // this, so compare scores before calling it.
        GameData::getInstance()->setGameScore(1000);
        const int shots = layer->getPlayTally().shots;
        touchAt(app, TouchPhase::Began, Vec2(480, 300));
        touchAt(app, TouchPhase::Ended, Vec2(480, 300));
        app.advance(0.3);
        // Exactly one more shot: the press and the lift together count as a single tap.
        EXPECT_EQ(layer->getPlayTally().shots, shots + 1);
    }
};

TEST_F(GameQuitLayerTest, TheBackKeyShowsTheDialogOverThePlaySceneAndASecondClosesIt) {
    back();
    GameQuitLayer* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    // The second back key takes the dialog out of the layer. This reference keeps it alive so that
    // its parent can still be read afterwards.
    engine::RefPtr<GameQuitLayer> kept(dialog);
    EXPECT_EQ(dialog->getParent(), layer);
    EXPECT_EQ(dialog->getLocalZOrder(), GameQuitLayer::kZOrder);
    EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"GameQuitLayer"});
    // At rest at once, without a veil to darken the sea, and modal.
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 0));
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), 0);
    EXPECT_TRUE(dialog->isModal());
    auto* line = dynamic_cast<engine::ui::TextBMFont*>(
        engine::ui::LayoutLoader::findNode(dialog, "BitmapFontLabel_QQ"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), ToUTF8::getInstance()->gbkToUtf8(ServiceLine::gbkText().c_str()));
    // The fixture plays in English: the line of the English folder.
    EXPECT_EQ(line->getString().rfind("Support QQ", 0), 0u) << line->getString();
    EXPECT_EQ(line->getTextColor(), engine::Color4B(255, 212, 60, 255));
    EXPECT_FLOAT_EQ(line->getScale(), 0.55f);
    for (const char* name : {"Button_Quit", "Button_Continue"}) {
        auto* button =
            dynamic_cast<engine::ui::Button*>(engine::ui::LayoutLoader::findNode(dialog, name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isPressedActionEnabled()) << name;
    }
    // The sea under it takes no touch.
    const int shots = layer->getPlayTally().shots;
    // The same tap that expectASeaTapFires() uses, here with the dialog in the way, so the shot
    // count must stand still.
    touchAt(app, TouchPhase::Began, Vec2(480, 300));
    touchAt(app, TouchPhase::Ended, Vec2(480, 300));
    app.advance(0.3);
    EXPECT_EQ(layer->getPlayTally().shots, shots);

    back();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(dialogsOnScreen().empty());
    // Longer than the wait between quit and the end of the game, to show that closing with the
    // back key starts no such wait.
    app.advance(1);
    EXPECT_FALSE(ended());
    expectASeaTapFires();
    EXPECT_TRUE(exitReports().empty());
}

TEST_F(GameQuitLayerTest, QuitReportsTheBucketOfTheCoinsLeftAndSaves) {
    // Both edges of each bucket are listed. 1000 still belongs to "301~1000" and 1001 is the first
    // of "1001~3000"; from 40001 on there is no upper edge.
    const struct {
        int coins;
        const char* bucket;
    } cases[] = {
        {0, "0~300"},           {300, "0~300"},         {301, "301~1000"},
        {1000, "301~1000"},     {1001, "1001~3000"},    {3000, "1001~3000"},
        {3001, "3001~6000"},    {6000, "3001~6000"},    {6001, "6001~10000"},
        {10000, "6001~10000"},  {10001, "10001~20000"}, {20000, "10001~20000"},
        {20001, "20001~40000"}, {40000, "20001~40000"}, {40001, "40000+"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        EXPECT_STREQ(GameQuitLayer::scoreBucket(c.coins), c.bucket);
        // The same through the dialog: shown, quit, then closed again before the end.
        GameData::getInstance()->setGameScore(c.coins);
        back();
        ASSERT_NE(shown(), nullptr);
        tapButton("Button_Quit");
        // Reports pile up across the cases, so the whole list is compared. After the third case it
        // is "0~300", "0~300", "301~1000", which also catches a quit that reports twice.
        expected.push_back(c.bucket);
        EXPECT_EQ(exitReports(), expected);
        EXPECT_EQ(savedCoins(), c.coins);
        // Closes the dialog, so that the next case's back() opens a new one instead of closing
        // this one. It also stops the pending end of the game.
        back();
    }
}

TEST_F(GameQuitLayerTest, QuittingTwiceReportsAndSavesOnceThenTheGameEndsHalfASecondLater) {
    back();
    engine::RefPtr<GameQuitLayer> dialog(shown());
    ASSERT_NE(dialog, nullptr);
    GameData::getInstance()->setGameScore(4321);
    tapButton("Button_Quit");
    EXPECT_TRUE(dialog->isQuitting());
    // Neither a second quit nor continue does anything more.
    GameData::getInstance()->setGameScore(777);
    // The score was changed from 4321 to 777 before this tap. A second quit would therefore show
    // up as a saved 777 and an extra "301~1000" report.
    tapButton("Button_Quit");
    tapButton("Button_Continue");
    EXPECT_EQ(exitReports(), std::vector<std::string>{"3001~6000"});
    EXPECT_EQ(savedCoins(), 4321);
    EXPECT_EQ(shown(), dialog.get());

    // The two steps stop 0.1 s before the delay is over and then 0.05 s after it, which pins the
    // end down to that gap.
    app.advance(GameQuitLayer::kExitDelay - 0.1);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(AnalyticsClient::getInstance()->isRunning());
    app.advance(0.15);
    EXPECT_TRUE(ended());
    // The usage statistics ended first: the end of the run is recorded.
    EXPECT_FALSE(AnalyticsClient::getInstance()->isRunning());
    UsageSummary summary;
    ASSERT_TRUE(AnalyticsClient::getInstance()->readSummary(summary));
    EXPECT_EQ(summary.moments["end"], 1);
    // Two taps on quit, one event in the summary. It is read after the client has stopped, so the
    // record must survive the stop.
    EXPECT_EQ(summary.eventCounts["exitScore"], 1);
}

TEST_F(GameQuitLayerTest, ABackKeyWithinTheHalfSecondAfterQuitLetsTheGameGoOn) {
    back();
    engine::RefPtr<GameQuitLayer> dialog(shown());
    ASSERT_NE(dialog, nullptr);
    GameData::getInstance()->setGameScore(1500);
    tapButton("Button_Quit");
    // Still inside the delay, so the back key meets an end that is pending but not yet requested.
    app.advance(0.3);
    back();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    // Well past the moment at which the game would have ended, had closing the dialog not called
    // it off.
    app.advance(2);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(AnalyticsClient::getInstance()->isRunning());
    // What quit did stays done.
    EXPECT_EQ(exitReports(), std::vector<std::string>{"1001~3000"});
    EXPECT_EQ(savedCoins(), 1500);
    expectASeaTapFires();
    // And the back key opens a new dialog that can quit again.
    back();
    ASSERT_NE(shown(), nullptr);
    // The old dialog is still held by the reference, so its address cannot be reused and different
    // pointers do mean different dialogs.
    EXPECT_NE(shown(), dialog.get());
    EXPECT_FALSE(shown()->isQuitting());
}

TEST_F(GameQuitLayerTest, ContinueSavesAndClosesAndTouchesThatDoNotEndOnAButtonDoNothing) {
    back();
    ASSERT_NE(shown(), nullptr);
    const Vec2 quit = centreOfNode(shown(), "Button_Quit");
    // Drops the sounds requested so far, so the count below covers just the two presses that
    // follow.
    audio->clearRequests();
    touchAt(app, TouchPhase::Began, quit);
    touchAt(app, TouchPhase::Cancelled, quit);
    touchAt(app, TouchPhase::Began, quit);
    // A small move that stays near the centre of the button. What decides is where the touch ends,
    // not that it began or moved there.
    touchAt(app, TouchPhase::Moved, quit + Vec2(2, 0));
    touchAt(app, TouchPhase::Ended, Vec2(5, 5));  // lifted away from the button
    EXPECT_TRUE(exitReports().empty());
    EXPECT_FALSE(shown()->isQuitting());
    // Each touch that began on the button sounded.
    EXPECT_EQ(audio->countRequests(engine::AudioRequest::Kind::PlayEffect), 2u);
    EXPECT_EQ(audio->lastRequest(engine::AudioRequest::Kind::PlayEffect)->file, "sound_button.ogg");

    GameData::getInstance()->setGameScore(2500);
    tapButton("Button_Continue");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(dialogsOnScreen().empty());
    EXPECT_EQ(savedCoins(), 2500);
    EXPECT_TRUE(exitReports().empty());
    // Continue must not start the countdown that quit does, so a second later no end is requested.
    app.advance(1);
    EXPECT_FALSE(ended());
    // Closed by continue, the next back key opens it again.
    back();
    EXPECT_NE(shown(), nullptr);
}

TEST_F(GameQuitLayerTest, WithoutItsLayoutNoDialogIsShownAndPlayGoesOn) {
    TempDir assets;
    // Replaces the layout with text that cannot be parsed, after the play scene has been set up,
    // so it is the dialog's own loading that fails.
    useLayoutText(assets, GameQuitLayer::kLayoutFile, "{ not a layout");
    engine::startLogCapture();
    back();
    const std::string log = engine::stopLogCapture();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_NE(log.find("the quit dialog is not shown"), std::string::npos) << log;
    // A dialog that failed half-way could have left the sea without touches. A shot proves that it
    // did not.
    expectASeaTapFires();
}

}  // namespace
