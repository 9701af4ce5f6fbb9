/*
 * Checks what InputText keeps of the text put into it: the mode filters characters, and the length
 * limit counts UTF-8 characters rather than bytes. insert() returns how many characters it took,
 * which is how a caller learns that some were turned away.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputText.h"

using namespace engine;
using engine::ui::InputMode;
using engine::ui::InputText;

// Unwanted characters are dropped one by one and the rest is kept, not the whole input refused.
// NUMERIC loses sign and point; DECIMAL keeps the first point, so 1.2.3 becomes 1.23.
TEST(InputTextTest, ModesFilterWhatIsTyped) {
    struct Case {
        InputMode mode;
        const char* typed;
        const char* kept;
    };
    // The invalid UTF-8 is split into several literals because a hex escape would otherwise
    // swallow a following b or c as another digit.
    const Case cases[] = {
        {InputMode::ANY, "ab 1\n\xE6\xB5\xB7", "ab 1\n\xE6\xB5\xB7"},
        {InputMode::SINGLE_LINE, "ab\n1\t", "ab1"},
        {InputMode::PHONE_NUMBER, "138a0-01 3x8\xE6\xB5\xB7", "13800138"},
        {InputMode::NUMERIC, "+12.5", "125"},
        {InputMode::DECIMAL, "1.2.3", "1.23"},
        // Invalid UTF-8 (a stray continuation byte, a cut sequence, an overlong slash) is dropped.
        {InputMode::ANY,
         "a\x80"
         "b\xE6\xB5"
         "c\xC0\xAF",
         "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputText text;
        text.setInputMode(c.mode);
        text.insert(c.typed);
        EXPECT_EQ(text.getText(), c.kept);
    }
}

TEST(InputTextTest, LengthLimitCountsCharacters) {
    InputText text;
    text.setInputMode(InputMode::PHONE_NUMBER);
    text.setMaxLength(11);
    // One insert per character, as when typing: the first 11 of the 14 fit and the three nines are
    // refused.
    for (char c : std::string("13800138000999")) {
        text.insert(std::string(1, c));
    }
    EXPECT_EQ(text.getText(), "13800138000");
    EXPECT_EQ(text.insert("1"), 0u);
    EXPECT_TRUE(text.deleteBackward());
    // Ten characters are left after the deletion, so only the first 7 fits.
    EXPECT_EQ(text.insert("77"), 1u);
    EXPECT_EQ(text.getText(), "13800138007");

    // Multi-byte characters count once; backspace removes a whole one.
    InputText wide;
    wide.setMaxLength(2);
    // Three characters of three bytes each; two fit.
    EXPECT_EQ(wide.insert("\xE6\xB5\xB7\xE9\xB1\xBC\xE7\xBD\x91"), 2u);
    EXPECT_EQ(wide.getLength(), 2u);
    EXPECT_TRUE(wide.deleteBackward());
    EXPECT_EQ(wide.getText(), "\xE6\xB5\xB7");
    EXPECT_TRUE(wide.deleteBackward());
    EXPECT_FALSE(wide.deleteBackward());

    // A shorter limit cuts what is there.
    text.setMaxLength(3);
    EXPECT_EQ(text.getText(), "138");
    text.setText("98765");
    EXPECT_EQ(text.getText(), "987");
}
