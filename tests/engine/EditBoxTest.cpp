/*
 * Drives one edit box as a user would and checks what it holds, shows and reports. Taps go through
 * the scene, while keys, text and pastes are fed to the TextInput singleton and reach the box once
 * a tap has attached it. Results are read from the box, its two labels, the recording delegate and
 * the list filled by the keyboard hook. The fixture builds a box in phone mode with a limit of
 * eleven, so the test that needs letters changes the mode and the limit first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/core/TextInput.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::EditBox;
using engine::ui::Widget;

namespace {

// With the 310 x 40 size given in SetUp the box covers x 365 to 675 and y 190 to 230, so the taps
// at (50, 500) land outside it.
constexpr Vec2 kBoxCentre{520, 210};

// Records what the edit box tells its delegate.
class RecordingDelegate : public EditBox::Delegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        events.push_back("text:" + text);
    }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

class EditBoxTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The frames go in before the box is created, because the box names its picture with the
        // PLIST type.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("atlas/small.plist"));
        TextInput::getInstance()->setActivationHook([this](bool on) { keyboard.push_back(on); });
        box = EditBox::create(Size(310, 40), "plain.png", Widget::TextureResType::PLIST);
        ASSERT_NE(box, nullptr);
        box->setPlaceholderFont("Arial", 25);
        box->setFont("chinese", 25);
        box->setPosition(kBoxCentre);
        box->setInputMode(EditBox::InputMode::PHONE_NUMBER);
        box->setMaxLength(11);
        box->setPlaceHolder("phone number");
        box->setDelegate(&delegate);
        scene->addChild(box);
    }

    // Types as the platform would: one text event a key.
    void type(const std::string& keys) {
        // Sends single bytes, so keys must be plain ASCII; a multi-byte character would arrive in
        // pieces and has to go through feedText whole.
        for (char c : keys) {
            TextInput::getInstance()->feedText(std::string(1, c));
        }
    }

    EditBox* box = nullptr;
    RecordingDelegate delegate;
    std::vector<bool> keyboard;
};

}  // namespace

TEST_F(EditBoxTest, PhoneModeTakesDigitsOnlyUpToTheLimit) {
    tap(kBoxCentre);
    ASSERT_TRUE(box->isAttachedWithIME());
    // Fourteen keys: the a, the dash and the x are dropped, and the eleven digits left just fill
    // the limit.
    type("138a0013-8000x");
    EXPECT_EQ(box->getText(), "13800138000");
    type("9");  // the twelfth digit
    EXPECT_EQ(box->getText(), "13800138000");
    // Taking away the last 0 makes room for one digit, so the 7 is accepted where the 9 was not.
    TextInput::getInstance()->feedKey(TextInput::Key::Backspace);
    type("7");
    EXPECT_EQ(box->getText(), "13800138007");
    // Pasted or set text is filtered the same way.
    box->setText("12 34 56 78 90 12 34");
    // Fourteen digits remain once the spaces are gone, and the last three are cut.
    EXPECT_EQ(box->getText(), "12345678901");
    TextInput::getInstance()->feedText("\xE6\xB5\xB7");
    EXPECT_EQ(box->getText(), "12345678901");
}

TEST_F(EditBoxTest, APasteIsFilteredLikeTyping) {
    struct Case {
        const char* before;     // typed first
        const char* clipboard;  // then pasted
        const char* text;       // what the box holds
        bool changed;           // the delegate heard of a change by the paste
    } cases[] = {
        {"", "138-0013-8000\n", "13800138000", true},
        {"", "+86 (0)138 0013 8000", "86013800138", true},  // cut at the eleventh digit
        {"1", "\xE5\x8F\xB7\xE7\xA0\x81 38 00", "13800", true},
        {"1380013", "phone: none", "1380013", false},
        {"13800138000", "5", "13800138000", false},  // already full
    };
    // The rows share one box, so each starts by emptying it and ends with a tap outside, which
    // lets the next row's tap begin a new editing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        box->setText("");
        tap(kBoxCentre);
        ASSERT_TRUE(box->isAttachedWithIME());
        type(c.before);
        // Drops "begin" and the events of the typing, so whatever is recorded from here on came
        // from the paste.
        delegate.events.clear();
        TextInput::getInstance()->setClipboardReader([&] { return std::string(c.clipboard); });
        TextInput::getInstance()->feedKey(TextInput::Key::Paste);
        EXPECT_EQ(box->getText(), c.text);
        EXPECT_EQ(!delegate.events.empty(), c.changed);
        EXPECT_TRUE(box->isAttachedWithIME());
        tap(Vec2(50, 500));
    }
    // The last reader still refers to a row of this test's array, so it must not stay in the
    // singleton after the test returns.
    TextInput::getInstance()->setClipboardReader(nullptr);
}

TEST_F(EditBoxTest, ATapGivesTheKeyboardAndATapElsewhereTakesItAway) {
    type("5");  // nobody has the keyboard yet
    EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(box->isCaretVisible());

    tap(kBoxCentre);
    EXPECT_TRUE(box->isAttachedWithIME());
    EXPECT_TRUE(box->isCaretVisible());
    type("42");
    tap(Vec2(50, 500));
    EXPECT_FALSE(box->isAttachedWithIME());
    EXPECT_FALSE(box->isCaretVisible());
    type("7");
    EXPECT_EQ(box->getText(), "42");

    // Enter ends the editing too.
    tap(kBoxCentre);
    TextInput::getInstance()->feedKey(TextInput::Key::Enter);
    EXPECT_FALSE(box->isAttachedWithIME());

    // Two editings, each switching the keyboard on and off once; the first ended by a tap outside,
    // the second by Enter.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false}));
    // A change reports the whole text, not the new key, and Enter reports "return" before "end".
    // The 5 and the 7, typed while the box was not attached, leave no event.
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"begin", "text:4", "text:42", "end",
                                                         "begin", "return", "end"}));
}

TEST_F(EditBoxTest, TheCaretBlinksAfterTheText) {
    tap(kBoxCentre);
    Rect empty = box->getCaretRect();
    EXPECT_FLOAT_EQ(empty.getMinX(), EditBox::kPadding);
    type("1");
    EXPECT_TRUE(box->isCaretVisible());
    Label* text = box->getTextRenderer();
    EXPECT_FLOAT_EQ(box->getCaretRect().getMinX(),
                    EditBox::kPadding + text->getContentSize().width);
    // The extra 0.02 carries the clock just past the first toggle; one more full interval then
    // brings the caret back.
    advance(EditBox::kCaretBlinkInterval + 0.02f);
    EXPECT_FALSE(box->isCaretVisible());
    advance(EditBox::kCaretBlinkInterval);
    EXPECT_TRUE(box->isCaretVisible());
    type("2");  // typing shows it at once
    advance(EditBox::kCaretBlinkInterval - 0.05f);
    EXPECT_TRUE(box->isCaretVisible());
}

TEST_F(EditBoxTest, PlaceholderHasItsOwnFontAndShowsWhileEmpty) {
    Label* placeholder = box->getPlaceHolderRenderer();
    Label* text = box->getTextRenderer();
    EXPECT_EQ(placeholder->getFontName(), "Arial");
    EXPECT_EQ(text->getFontName(), "chinese");
    EXPECT_FLOAT_EQ(placeholder->getFontSize(), 25);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(text->isVisible());
    // The two labels take turns: setting text hides the placeholder and shows the text label.
    box->setText("123");
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_TRUE(text->isVisible());
    box->setPlaceholderFontSize(12);
    EXPECT_FLOAT_EQ(placeholder->getFontSize(), 12);
    EXPECT_FLOAT_EQ(text->getFontSize(), 25);
}

TEST_F(EditBoxTest, TheBackgroundIsANineSliceStretchedOverTheBox) {
    box->setPlaceHolder("");
    // One frame has to be drawn before the renderer has batches to look at.
    advance(1.0f / 60);
    const auto& batches = renderer.getBatches();
    ASSERT_FALSE(batches.empty());
    const std::vector<Vertex>& background = batches.front().vertices;
    // Nine quads of four vertices, one quad for each slice.
    ASSERT_EQ(background.size(), 9u * 4);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : background) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
    }
    // Half of 310 x 40 on either side of the centre: 365 to 675 across and 190 to 230 up.
    EXPECT_FLOAT_EQ(minX, kBoxCentre.x - 155);
    EXPECT_FLOAT_EQ(maxX, kBoxCentre.x + 155);
    EXPECT_FLOAT_EQ(minY, kBoxCentre.y - 20);
    EXPECT_FLOAT_EQ(maxY, kBoxCentre.y + 20);
    // The bottom-left corner keeps its size (to the unit): a third of the 20 x 10 picture.
    EXPECT_NEAR(background[1].position.x - background[0].position.x, 20 / 3.0f, 0.5);
    EXPECT_NEAR(background[2].position.y - background[0].position.y, 10 / 3.0f, 0.5);
}

TEST_F(EditBoxTest, LongTextShowsItsEnd) {
    // Phone mode would filter out the letters, and the limit of eleven would cut the text; a limit
    // of 0 lets all 203 characters in.
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setMaxLength(0);
    std::string longText(200, 'W');
    box->setText(longText + "END");
    Label* text = box->getTextRenderer();
    // A width of zero for this text means that no glyphs could be measured, so the fitting below
    // could not be judged.
    if (text->getContentSize().width == 0) {
        GTEST_SKIP() << "no font to measure text with";
    }
    EXPECT_EQ(box->getText(), longText + "END");
    // The label holds just the tail that fits between the paddings, while getText still gives the
    // whole text.
    const std::string& shown = text->getString();
    EXPECT_LT(shown.size(), box->getText().size());
    EXPECT_EQ(shown.substr(shown.size() - 3), "END");
    EXPECT_LE(text->getContentSize().width, 310 - 2 * EditBox::kPadding);
}
