/*
 * Drives the exchange dialog as a player would, with touches, typed text and key presses sent
 * through the engine, and then reads the dialog, the play layer and the game data to see what
 * changed. open() presses the exchange button, finds the new dialog among the play layer's
 * children and keeps a counted reference to it in `dialog`. tapNode(), node() and type() work
 * through that reference, so a test must fill it first, by open() or by hand. Voucher totals,
 * coins and text input live in singletons, so the tests set what they depend on and clear the
 * number box between rounds.
 */
#include "bonus/ExchangeFareLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "PlaySceneFixture.h"
#include "TempDir.h"
#include "dialogs/GameDialogLayer.h"
#include "dialogs/GameQuitLayer.h"
#include "dialogs/GameToast.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextBMFont.h"

namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;

// The toast texts expected in Chinese, kept at namespace scope because the case table of the
// confirm test holds them by reference.
const std::string kBalanceInsufficient = "兑换失败，余额不足";
const std::string kWrongNumber = "手机号码输入有误";

// A Chinese player's exchange: its texts are the game's own GB2312 ones.
class ExchangeFareLayerTest : public DialogSceneFixture {
protected:
    // Set in the constructor because that runs before SetUp(), which starts the play scene; the
    // language is then in place before any text is made.
    ExchangeFareLayerTest() { language = Language::kChinese; }
    void TearDown() override {
        // The text input is a singleton, so it is destroyed with each test; otherwise an attached
        // box or a clipboard reader could carry over into the next one.
        engine::TextInput::destroyInstance();
        DialogSceneFixture::TearDown();
    }

    // Opens the dialog as the player does, with the exchange button, and lets it land.
    ExchangeFareLayer* open() {
        tap(centreOfNode(layer->getRoot(), "Button_Exchange_fare"));
        // Cleared first, so that a press which opens nothing yields null and not the dialog of an
        // earlier round. The layout test relies on this to see that the dialog did not open.
        dialog = nullptr;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* found = dynamic_cast<ExchangeFareLayer*>(child)) {
                dialog = found;
            }
        }
        // The dialog drops in from above and rests at (0, 0) after this time. Its nodes move with
        // it until then, so a point worked out earlier would miss them.
        app.advance(0.6);
        return dialog.get();
    }
    // Each phase is followed by one frame, so a tap takes two frames in all.
    void tap(const Vec2& at) {
        touchAt(app, TouchPhase::Began, at);
        touchAt(app, TouchPhase::Ended, at);
    }
    // The point is worked out at the time of the call. A name that is not found records a failure
    // and the tap then lands on (0, 0).
    void tapNode(const char* name) { tap(centreOfNode(dialog.get(), name)); }
    // A missing node is recorded as a failure and returned as null; EXPECT does not end the test,
    // so a caller that needs the node asserts on it.
    engine::Node* node(const char* name) const {
        engine::Node* found = engine::ui::LayoutLoader::findNode(dialog.get(), name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Types into the number box as the platform does: a tap on it, then one text event a
    // key.
    void type(const std::string& keys) {
        // The box's position is relative to its parent but is used here as the touch point, so the
        // dialog must have landed at (0, 0) before this is called.
        tap(dialog->getInput()->getPosition());
        // A failed ASSERT leaves this helper alone, not the test that called it.
        ASSERT_TRUE(dialog->getInput()->isAttachedWithIME());
        // One byte goes in per event, which suits ASCII keys; a character of several bytes would
        // be split. An empty string sends nothing and just gives the box the keyboard.
        for (char c : keys) {
            engine::TextInput::getInstance()->feedText(std::string(1, c));
        }
    }
    // The shot count after a tap on the sea, less the one before.
    int shotsFromASeaTap() {
        // Gives the player coins to shoot with, so that a count of 0 points to the tap being held
        // back. It overwrites the score, so coins must be compared before this is called.
        GameData::getInstance()->setGameScore(1000);
        const int before = layer->getPlayTally().shots;
        tap(Vec2(480, 300));
        app.advance(0.3);
        return layer->getPlayTally().shots - before;
    }

    engine::RefPtr<ExchangeFareLayer> dialog;  // readable after it has gone
};

// Presses the button without open(), since it has to count how many dialogs one press brings and
// to look at the dialog before it has landed.
TEST_F(ExchangeFareLayerTest, TheExchangeButtonDropsItInOverThePlayScene) {
    tap(centreOfNode(layer->getRoot(), "Button_Exchange_fare"));
    std::vector<engine::Node*> opened;
    for (engine::Node* child : layer->getChildren()) {
        if (dynamic_cast<ExchangeFareLayer*>(child)) {
            opened.push_back(child);
        }
    }
    ASSERT_EQ(opened.size(), 1u);
    // Each entry passed the dynamic_cast above, so the static one is enough here.
    dialog = static_cast<ExchangeFareLayer*>(opened.front());
    EXPECT_EQ(dialog->getLocalZOrder(), ExchangeFareLayer::kZOrder);
    EXPECT_GT(dialog->getPositionY(), 0);  // on its way down
    app.advance(0.6);
    EXPECT_EQ(dialog->getPosition(), Vec2(0, 0));
    ASSERT_NE(dialog->getVeil(), nullptr);
    EXPECT_EQ(dialog->getVeil()->getOpacity(), ExchangeFareLayer::kVeilOpacity);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"ExchangeFareLayer"});
    for (const char* name : {"Button_Confirm", "exchange_close"}) {
        auto* button = dynamic_cast<engine::ui::Button*>(node(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isPressedActionEnabled()) << name;
    }

    engine::ui::EditBox* box = dialog->getInput();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), node("exchange_close")->getParent());  // the layout's root
    EXPECT_EQ(box->getPosition(), Vec2(520, 210));
    EXPECT_EQ(box->getContentSize(), engine::Size(310, 40));
    EXPECT_EQ(box->getInputMode(), engine::ui::InputMode::PHONE_NUMBER);
    EXPECT_EQ(box->getPlaceHolder(), "请输入手机号码");
    EXPECT_EQ(box->getPlaceHolderRenderer()->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(box->getPlaceHolderRenderer()->getFontSize(), 25);
    EXPECT_EQ(box->getTextRenderer()->getFontName(), "chinese");
    EXPECT_FLOAT_EQ(box->getTextRenderer()->getFontSize(), 25);
    ASSERT_NE(box->getBackground(), nullptr);
    EXPECT_NE(box->getBackground()->getSpriteFrame(), nullptr);

    // Modal: the sea below takes no shot.
    EXPECT_EQ(shotsFromASeaTap(), 0);
}

// Eleven ASCII digits pass whatever the first digit is, so eleven zeros are accepted. Length alone
// does not decide: "138-0013800" and "1380013800 " are eleven bytes long and are refused, as are
// an empty text and a null pointer.
TEST_F(ExchangeFareLayerTest, APhoneNumberIsElevenDigits) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"13800138000", true},
        {"00000000000", true},
        {"1380013800", false},
        {"138001380001", false},
        {"1380013800a", false},
        {"a3800138000", false},
        {"", false},
        {nullptr, false},
        {"1380013800 ", false},
        {"+8613800138", false},
        {"138-0013800", false},
        {"\xEF\xBC\x91\x33\x38\x30\x30\x31\x33\x38\x30", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExchangeFareLayer::checkPhoneNumOk(c.text), c.ok) << (c.text ? c.text : "(none)");
    }
}

TEST_F(ExchangeFareLayerTest, ConfirmShowsWhyNothingIsExchangedAndTheDialogStays) {
    // The box drops whatever is not a digit but does not cut at eleven: "138 0013-8000" is held as
    // 13800138000 and passes the number check, while the twelve digits of "138001380001" all stay
    // and are refused on confirm.
    const struct {
        const char* typed;
        const char* held;  // what the box takes of it
        const std::string& toast;
    } cases[] = {
        {"13800138000", "13800138000", kBalanceInsufficient},
        {"1380013800", "1380013800", kWrongNumber},
        {"138001380001", "138001380001", kWrongNumber},
        {"1380013800a", "1380013800", kWrongNumber},  // the letter never gets in
        {"", "", kWrongNumber},
        {"138 0013-8000", "13800138000", kBalanceInsufficient},
    };
    GameData* data = GameData::getInstance();
    // A total above zero, so that the check after each confirm would notice vouchers being taken.
    data->setTariffeCount(25);
    ASSERT_NE(open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The box keeps its text after a confirm, so without this the next number would be added
        // to the last one.
        dialog->getInput()->setText("");
        type(c.typed);
        EXPECT_EQ(dialog->getInput()->getText(), c.held);
        const int coins = data->getGameScore();
        // Captures the log of the confirm alone; the keys typed before it are outside the capture.
        engine::startLogCapture();
        // Button_Confirm belongs to the dialog and Button_confirm to the toast; the case of one
        // letter tells them apart.
        tapNode("Button_Confirm");
        const std::string log = engine::stopLogCapture();
        ASSERT_NE(dialog->getToast(), nullptr);
        EXPECT_EQ(dialog->getToast()->getShownText(), c.toast);
        EXPECT_EQ(dialog->getPhoneNum(), c.held);
        // Over the dialog that stays; nothing changed hands.
        EXPECT_EQ(dialogsOnScreen(), (std::vector<std::string>{"ExchangeFareLayer", "GameToast"}));
        EXPECT_EQ(data->getGameScore(), coins);
        EXPECT_EQ(data->getTariffeCount(), 25);
        // The number is never written to the log.
        if (*c.held) {
            // An empty text is skipped by the condition because find("") matches at position 0 of
            // any log.
            EXPECT_EQ(log.find(c.held), std::string::npos) << log;
        }
        // Expected for a well-formed number as well as for a wrong one, since neither leads to an
        // exchange.
        EXPECT_NE(log.find("nothing is exchanged"), std::string::npos) << log;
        // Confirmed again, the toast is shown anew, not piled on the first.
        GameToast* first = dialog->getToast();
        tapNode("Button_Confirm");
        EXPECT_NE(dialog->getToast(), first);
        EXPECT_EQ(dialogsOnScreen(), (std::vector<std::string>{"ExchangeFareLayer", "GameToast"}));
        // The toast covers the number box; its own confirm closes it and the dialog stays.
        tap(centreOfNode(dialog->getToast(), "Button_confirm"));
        EXPECT_EQ(dialog->getToast(), nullptr);
        EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"ExchangeFareLayer"});
    }
}

TEST_F(ExchangeFareLayerTest, ThePastedNumberIsFilteredToItsDigits) {
    ASSERT_NE(open(), nullptr);
    // Types nothing; the tap inside gives the box the keyboard, which the paste below needs in
    // order to reach it.
    type("");
    engine::TextInput::getInstance()->setClipboardReader(
        [] { return std::string("+86 138-0013\n"); });
    // The plus sign, the space, the dash and the line break drop out of "+86 138-0013\n", which
    // leaves the nine digits 861380013.
    engine::TextInput::getInstance()->feedKey(engine::TextInput::Key::Paste);
    EXPECT_EQ(dialog->getInput()->getText(), "861380013");
    engine::TextInput::getInstance()->setClipboardReader(nullptr);
}

TEST_F(ExchangeFareLayerTest, TheVoucherTotalShowsUpToNineteenInItsColour) {
    // 19 and 20 stand on either side of the limit: 19 is shown as it is, and from 20 on the label
    // stays at 19.
    const struct {
        int total;
        const char* shown;
    } cases[] = {{0, "0"}, {7, "7"}, {19, "19"}, {20, "19"}, {25, "19"}, {1000, "19"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // Set before the dialog opens, so that the label is filled from this total.
        GameData::getInstance()->setTariffeCount(c.total);
        ASSERT_NE(open(), nullptr);
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(node("BitmapFontLabel_fare_count"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getTextColor(), engine::Color4B(253, 109, 3, 255));
        // The dialog is modal, so it has to go before the next round can press the exchange button
        // again.
        tapNode("exchange_close");
    }
}

TEST_F(ExchangeFareLayerTest, TheAmountButtonsMoveTheMarker) {
    ASSERT_NE(open(), nullptr);
    engine::Node* marker = node("exchange_fare_selected");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getPosition(), node("exchange_fare_twenty")->getPosition());
    // Twenty comes last because the marker starts there: it is seen to come back, and the
    // unfinished touches on fifty below start from a different amount.
    for (const char* amount :
         {"exchange_fare_fifty", "exchange_fare_hundred", "exchange_fare_twenty"}) {
        tapNode(amount);
        EXPECT_EQ(marker->getPosition(), node(amount)->getPosition()) << amount;
    }
    // A touch that does not end on a button moves nothing.
    const Vec2 fifty = centreOfNode(dialog.get(), "exchange_fare_fifty");
    // Two ways for a press to come to nothing: the finger is lifted away from the button, or the
    // touch is cancelled while still on it.
    touchAt(app, TouchPhase::Began, fifty);
    touchAt(app, TouchPhase::Ended, Vec2(5, 5));
    touchAt(app, TouchPhase::Began, fifty);
    touchAt(app, TouchPhase::Cancelled, fifty);
    EXPECT_EQ(marker->getPosition(), node("exchange_fare_twenty")->getPosition());
}

TEST_F(ExchangeFareLayerTest, CloseAndTheBackKeyRemoveOnlyThisDialogAtOnce) {
    // A message dialog, which keeps the keys too, lies under the exchange.
    engine::RefPtr<GameDialogLayer> under(
        GameDialogLayer::create(GameDialogLayer::DIALOG_MESSAGE, "t", "under", nullptr));
    ASSERT_NE(under, nullptr);
    layer->getRoot()->addChild(under, 11);
    // The back key is tried with and without the keyboard attached, because an attached number box
    // could take the key before the dialog does.
    const struct {
        const char* how;
        bool typing;  // the number box has the keyboard
    } cases[] = {{"close", false}, {"back", false}, {"back", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + (c.typing ? " while typing" : ""));
        // Opened by the one call another dialog makes (the modal one below keeps the
        // exchange button from being pressed).
        dialog = ExchangeFareLayer::showOn(layer);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), layer);
        EXPECT_EQ(dialog->getLocalZOrder(), ExchangeFareLayer::kZOrder);
        app.advance(0.6);
        EXPECT_EQ(dialogsOnScreen(),
                  (std::vector<std::string>{"GameDialogLayer", "ExchangeFareLayer"}));
        if (c.typing) {
            type("138");
        }
        if (std::string(c.how) == "close") {
            tapNode("exchange_close");
        } else {
            pressKey(app, KeyCode::BACK);
        }
        // Gone in the same frame, without a closing animation; the keyboard let go.
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_FALSE(engine::TextInput::getInstance()->isActive());
        EXPECT_EQ(dialogsOnScreen(), std::vector<std::string>{"GameDialogLayer"});
        // The dialog below keeps keys too, so its staying shows that one back press closes one
        // dialog.
        EXPECT_EQ(under->getParent(), layer->getRoot());
        // A quit dialog here would mean that the back key had gone on to the play scene.
        EXPECT_EQ(GameQuitLayer::getShown(), nullptr);
    }
    // With nothing over the play scene, the sea takes shots again.
    under->closeLayer();
    // The lower dialog is closed first, as it would hold the tap back as well.
    EXPECT_EQ(shotsFromASeaTap(), 1);
}

TEST_F(ExchangeFareLayerTest, WithoutItsLayoutNothingOpensAndPlayGoesOn) {
    TempDir assets;
    // The text "[]" is valid JSON without a root node, so the file is found and read but gives no
    // layout to build from.
    useLayoutText(assets, ExchangeFareLayer::kLayoutFile, "[]");
    engine::startLogCapture();
    EXPECT_EQ(open(), nullptr);
    const std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("the exchange is not shown"), std::string::npos) << log;
    EXPECT_TRUE(dialogsOnScreen().empty());
    EXPECT_EQ(shotsFromASeaTap(), 1);
}

// A player who plays in English reads the box's hint and the toasts in English.
class EnglishExchangeTest : public ExchangeFareLayerTest {
protected:
    // Runs after the base constructor has chosen Chinese and before SetUp(), so English is what
    // the play scene starts with.
    EnglishExchangeTest() { language = Language::kEnglish; }
};

TEST_F(EnglishExchangeTest, TheHintAndTheToastsSpeakEnglish) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(dialog->getInput()->getPlaceHolder(), "Your mobile number");
    const struct {
        const char* typed;
        const char* toast;
    } cases[] = {
        {"13800138000", "Exchange failed: you don't have enough vouchers."},
        {"123", "That mobile number isn't right. Please check it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog->getInput()->setText("");
        type(c.typed);
        tapNode("Button_Confirm");
        ASSERT_NE(dialog->getToast(), nullptr);
        EXPECT_EQ(dialog->getToast()->getShownText(), c.toast);
        dialog->getToast()->removeFromParent();  // the next number goes into the box
    }
}

}  // namespace
