/*
 * Shows toasts on the play scene's layer, presses their confirm button and checks the text, the
 * order of the callbacks and the removal. A toast takes itself off the layer when confirmed, so
 * show() stores a reference that keeps it readable, and confirmCentre() relies on that reference.
 * Two tests swap in a layout with one node left out: without the label the toast still works,
 * without the button none is made.
 */
#include "dialogs/GameToast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "data/ToUTF8.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class GameToastTest : public DialogSceneFixture {
protected:
    GameToast* show(GameToast* toast) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // Callers therefore check the returned pointer themselves.
        EXPECT_NE(toast, nullptr);
        if (toast) {
            layer->addChild(toast, 12);
        }
        kept = toast;
        return toast;
    }
    // Needs an earlier show() that succeeded, since it looks inside the kept toast.
    Vec2 confirmCentre() const { return centreOfNode(kept.get(), "Button_confirm"); }
    void touch(TouchPhase phase, const Vec2& at) { touchAt(app, phase, at); }

    engine::RefPtr<GameToast> kept;  // readable after it has removed itself
};

TEST_F(GameToastTest, ShowsTheTextConvertedToUtf8) {
    struct Case {
        const char* gbk;
        std::string shown;
    } cases[] = {
        {"\xb6\xd2\xbb\xbb\xca\xa7\xb0\xdc", "兑换失败"},
        {"Lv 0: \xce\xde!", "Lv 0: 无!"},
        {"\xff\xfe", ToUTF8::kConversionErrorText},  // never shown as garbage
    };
    for (const Case& c : cases) {
        GameToast* toast = show(GameToast::createExchangeToast(c.gbk));
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->getShownText(), c.shown);
        EXPECT_EQ(toast->getChildren().front()->getPosition(), Vec2(480, 270));
        // Each toast leaves before the next case, so they do not stack up on the layer.
        toast->removeFromParent();
    }
}

TEST_F(GameToastTest, ConfirmActsOnTouchEndedOnlyThenTheToastGoes) {
    std::vector<std::string> calls;
    // Both callbacks write to one list, which records their order as well as whether they ran.
    GameToast* toast = show(GameToast::create(
        "ok", [&] { calls.push_back("confirmed"); }, [&] { calls.push_back("closed"); }));
    ASSERT_NE(toast, nullptr);
    const Vec2 at = confirmCentre();
    // Pressed, moved, and lifted away from the button: nothing happens.
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Moved, at + Vec2(2, 0));
    touch(TouchPhase::Ended, Vec2(5, 5));
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Cancelled, at);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(toast->getParent(), layer);

    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    // The confirm callback runs before the closing one, and each runs once, although the button
    // was pressed three times.
    EXPECT_EQ(calls, (std::vector<std::string>{"confirmed", "closed"}));
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(GameToastTest, TheExchangeToastClosesWithoutCallBacks) {
    GameToast* toast = show(GameToast::createExchangeToast("x"));
    ASSERT_NE(toast, nullptr);
    const Vec2 at = confirmCentre();
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(GameToastTest, AMissingTextLabelIsLoggedOnceAndTheToastStillCloses) {
    TempDir assets;
    useLayoutWithout(assets, GameToast::kLayoutFile, {"BitmapFontLabel_Toast_text"});
    engine::startLogCapture();
    GameToast* toast = show(GameToast::createExchangeToast("x"));
    const std::string log = engine::stopLogCapture();
    ASSERT_NE(toast, nullptr);
    // One line exactly: the missing label is reported when the toast is made and not again for
    // each use.
    EXPECT_EQ(lineCount(log), 1) << log;
    EXPECT_NE(log.find("BitmapFontLabel_Toast_text"), std::string::npos) << log;
    EXPECT_EQ(toast->getShownText(), "");
    const Vec2 at = confirmCentre();
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    EXPECT_EQ(toast->getParent(), nullptr);
}

TEST_F(GameToastTest, WithoutAConfirmButtonNoToastIsMade) {
    TempDir assets;
    useLayoutWithout(assets, GameToast::kLayoutFile, {"Button_confirm"});
    engine::startLogCapture();
    // Called directly and not through show(), which would count the expected null as a failure.
    EXPECT_EQ(GameToast::createExchangeToast("x"), nullptr);
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("Button_confirm"), std::string::npos) << log;
}

}  // namespace
