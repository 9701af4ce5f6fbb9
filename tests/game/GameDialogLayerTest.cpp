/*
 * Opens the message dialog inside a live play scene and checks what it shows, how its buttons
 * answer and which input it holds back. Tests that need an open dialog call show(), which adds it
 * to the scene root, keeps a reference and runs the clock past the drop-in. Touches and keys then
 * go in through the app, as a player's would, and the call-back appends to a vector that is
 * compared with the expected codes. The last two tests load layouts with nodes taken out, to tell
 * a tolerable gap from one that makes creation fail.
 */
#include "dialogs/GameDialogLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "dialogs/GameQuitLayer.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class GameDialogLayerTest : public DialogSceneFixture {
protected:
    // The message dialog shown where the play scene shows it, once it has dropped in.
    GameDialogLayer* show() {
        GameDialogLayer* dialog = GameDialogLayer::create(
            GameDialogLayer::DIALOG_MESSAGE, "free golden", "Congratulations to get 300 gold coins",
            [this](int result) { results.push_back(result); });
        // An ASSERT cannot be used in a function that returns a value, so a failed create is only
        // recorded here. Callers must check the returned pointer themselves before using it.
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            layer->getRoot()->addChild(dialog, 11);
        }
        // Assigned even when null, so that a test which calls show() repeatedly never goes on
        // reading the previous dialog.
        kept = dialog;
        app.advance(0.6);
        return dialog;
    }
    // Searches the kept dialog rather than the scene, so the lookup also works after the dialog
    // has left its parent. A missing name fails the test but still returns null, so a caller that
    // dereferences the result needs its own ASSERT.
    engine::Node* node(const char* name) const {
        engine::Node* found = engine::ui::LayoutLoader::findNode(kept.get(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    Vec2 centreOf(const char* name) const { return centreOfNode(kept.get(), name); }
    void touch(TouchPhase phase, const Vec2& at) { touchAt(app, phase, at); }
    void tap(const Vec2& at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    std::vector<int> results;              // what the call-back received
    engine::RefPtr<GameDialogLayer> kept;  // readable after it has removed itself
};

TEST_F(GameDialogLayerTest, ShowsTheTextAloneOverALightModalVeil) {
    GameDialogLayer* dialog = show();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), GameDialogLayer::kVeilOpacity);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("pay_btn_sure.png"),
              nullptr);
    for (const char* hidden : {"Sprite_Goods", "Sprite_title", "Sprite_tip"}) {
        ASSERT_NE(node(hidden), nullptr);
        EXPECT_FALSE(node(hidden)->isVisible()) << hidden;
    }
    // The cast gives null for a node of another class, so the ASSERT below checks the type as well
    // as the presence. The title receives its text even though it stays hidden.
    auto* title = dynamic_cast<engine::ui::TextBMFont*>(node("BitmapFontLabel_Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->getString(), "free golden");
    auto* text = dynamic_cast<engine::ui::TextBMFont*>(node("BitmapFontLabel_goods"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "Congratulations to get 300 gold coins");
    EXPECT_EQ(text->getTextColor(), engine::Color4B(255, 228, 79, 255));
    EXPECT_FLOAT_EQ(text->getScale(), 0.45f);
    for (const char* name : {"Button_Close", "Button_Sure", "Button_Confirm"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(node(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isPressedActionEnabled()) << name;
    }
}

// The three rounds share one scene, so each must leave it playable for the next. Sure and Confirm
// report the same value, and only Close differs.
TEST_F(GameDialogLayerTest, EachButtonCallsBackWithItsValueAndClosesAtOnce) {
    struct Case {
        const char* button;
        int result;
    } cases[] = {{"Button_Close", GameDialogLayer::kResultClosed},
                 {"Button_Sure", GameDialogLayer::kResultConfirmed},
                 {"Button_Confirm", GameDialogLayer::kResultConfirmed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        results.clear();
        GameDialogLayer* dialog = show();
        ASSERT_NE(dialog, nullptr);
        // Read while the dialog is still open, because the same point is tapped again after it has
        // gone.
        const Vec2 at = centreOf(c.button);
        tap(at);
        // No time passes between the tap and these checks: the call-back and the removal both have
        // to happen while the touch end is being handled.
        EXPECT_EQ(results, std::vector<int>{c.result});
        EXPECT_EQ(dialog->getParent(), nullptr);
        // Gone, it neither answers again nor keeps touches from the sea: a shot is fired.
        tap(at);
        // Gives a late second answer time to arrive, and lets any shot from the repeated tap
        // finish before the tally is read.
        app.advance(1);
        EXPECT_EQ(results.size(), 1u);
        // Enough coins that a lack of money cannot be the reason for a missing shot.
        GameData::getInstance()->setGameScore(1000);
        // Counted as charged shots: a catch in the same moment may pay coins back.
        const int shots = layer->getPlayTally().shots;
        tap(Vec2(480, 300));
        app.advance(0.3);
        EXPECT_EQ(layer->getPlayTally().shots, shots + 1);
    }
}

// Two gestures start on the button and neither is a click: the first drifts by 2 units and is then
// lifted at (5, 5), the second is cancelled on the spot.
TEST_F(GameDialogLayerTest, TouchesThatDoNotEndOnAButtonDoNothing) {
    GameDialogLayer* dialog = show();
    ASSERT_NE(dialog, nullptr);
    const Vec2 at = centreOf("Button_Sure");
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Moved, at + Vec2(2, 0));
    touch(TouchPhase::Ended, Vec2(5, 5));  // lifted away from the button
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Cancelled, at);
    // Half a second would bring out an answer or a removal that was merely delayed.
    app.advance(0.5);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(dialog->getParent(), layer->getRoot());
}

TEST_F(GameDialogLayerTest, KeysStopAtTheDialogWhileItIsOpen) {
    GameDialogLayer* dialog = show();
    ASSERT_NE(dialog, nullptr);
    // The capture has to start before the keys are sent, since the log is the evidence that the
    // scene's own key handler did not run.
    engine::startLogCapture();
    pressKey(app, engine::KeyCode::BACK);
    pressKey(app, engine::KeyCode::ENTER);
    const std::string log = engine::stopLogCapture();
    // Neither reached the play scene: no quit dialog, and the message dialog stays.
    EXPECT_EQ(log.find("GameLayer::onKeyReleased"), std::string::npos) << log;
    EXPECT_EQ(GameQuitLayer::getShown(), nullptr);
    EXPECT_EQ(dialog->getParent(), layer->getRoot());
    EXPECT_TRUE(results.empty());

    // With the dialog closed the same BACK key opens the quit dialog. This shows that the earlier
    // silence came from the dialog and not from a key that has no effect.
    tap(centreOf("Button_Sure"));
    pressKey(app, engine::KeyCode::BACK);
    EXPECT_NE(GameQuitLayer::getShown(), nullptr);
}

TEST_F(GameDialogLayerTest, MissingLayoutNodesAreLoggedOnceAndTheRestWorks) {
    TempDir assets;
    useLayoutWithout(assets, GameDialogLayer::kLayoutFile, {"Sprite_tip", "Button_Close"});
    // The layout is loaded inside show(), so capturing must begin before it.
    engine::startLogCapture();
    GameDialogLayer* dialog = show();
    const std::string log = engine::stopLogCapture();
    ASSERT_NE(dialog, nullptr);
    for (const char* missing : {"Sprite_tip", "Button_Close"}) {
        const size_t first = log.find(missing);
        EXPECT_NE(first, std::string::npos) << log;
        // The second search starts one character after the first hit, so each name may appear only
        // once in the whole log. If the first search fails, npos + 1 wraps to 0 and this search
        // finds nothing either, so only the first expectation fails.
        EXPECT_EQ(log.find(missing, first + 1), std::string::npos) << log;
    }
    tap(centreOf("Button_Confirm"));
    EXPECT_EQ(results, std::vector<int>{GameDialogLayer::kResultConfirmed});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// One missing button is tolerated in the test above. With all three gone nothing could answer the
// dialog, so create returns null, as it does for a type it does not know.
TEST_F(GameDialogLayerTest, NoDialogForAnUnknownTypeOrALayoutWithoutButtons) {
    engine::startLogCapture();
    EXPECT_EQ(GameDialogLayer::create(1, "title", "text", nullptr), nullptr);
    EXPECT_NE(engine::stopLogCapture().find("type 1"), std::string::npos);

    TempDir assets;
    useLayoutWithout(assets, GameDialogLayer::kLayoutFile,
                     {"Button_Close", "Button_Sure", "Button_Confirm"});
    engine::startLogCapture();
    EXPECT_EQ(GameDialogLayer::create(GameDialogLayer::DIALOG_MESSAGE, "t", "x", nullptr), nullptr);
    EXPECT_NE(engine::stopLogCapture().find("no button"), std::string::npos);
}

}  // namespace
