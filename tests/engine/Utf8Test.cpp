/*
 * Runs the engine's UTF-8 and UTF-16 conversions over tables of byte strings and the code units
 * they should give. Well-formed text must come back the same in both directions, while malformed
 * input is checked one way only, since U+FFFD does not turn back into what it replaced. The
 * decoder is also tried alone, where a length of zero means refusal, and the last table ties each
 * refused form to one U+FFFD per byte in the UTF-16 result.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf8.h"

using namespace engine;

namespace {

struct Case {
    const char* what;
    // A std::string built with an explicit length can hold a NUL; from a plain literal, the row
    // "a\0b" would end after the a.
    std::string utf8;
    std::u16string utf16;
};

// Text that survives the trip both ways unchanged.
const Case kValid[] = {
    {"empty", "", u""},
    {"ASCII", "Level up!", u"Level up!"},
    {"Chinese", "恭喜获得200金币", u"恭喜获得200金币"},
    {"a NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"beyond the basic plane", "鱼🐟!", u"鱼🐟!"},
    {"the last code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"the edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBD\xF0\x90\x80\x80",
     u"\x7F\x80\x7FF\x800\xFFFD\xD800\xDC00"},
};

TEST(Utf8Test, ValidTextTravelsBothWays) {
    for (const Case& c : kValid) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::toUtf16(c.utf8), c.utf16);
        EXPECT_EQ(utf8::fromUtf16(c.utf16), c.utf8);
    }
}

TEST(Utf8Test, EveryInvalidByteBecomesOneReplacementCharacter) {
    // E6 announces three bytes, so in E6 81 7A the z breaks the sequence: E6 and 81 give one
    // U+FFFD each and the z survives. In these literals a hex escape takes in every hex digit that
    // follows, so a letter from a to f right after one would change its value.
    const Case cases[] = {
        {"a stray continuation byte", "a\x80z", u"a\xFFFDz"},
        {"a sequence cut short at the end", "ab\xE6\x81", u"ab\xFFFD\xFFFD"},
        {"a sequence cut short by ASCII", "\xE6\x81z", u"\xFFFD\xFFFDz"},
        {"an overlong slash", "\xC0\xAF", u"\xFFFD\xFFFD"},
        {"an overlong three-byte form", "\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"bytes never used", "\xFE\xFF", u"\xFFFD\xFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::toUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf8Test, ALoneSurrogateBecomesOneReplacementCharacter) {
    // In the last row the first D83D has no low half after it and is replaced alone; the second
    // pairs with DC1F to U+1F41F, the bytes F0 9F 90 9F.
    const Case cases[] = {
        {"a high one at the end", "a\xEF\xBF\xBD", u"a\xD83D"},
        {"a low one alone", "\xEF\xBF\xBDz", u"\xDC1Fz"},
        {"two high ones", "\xEF\xBF\xBD\xF0\x9F\x90\x9F", u"\xD83D\xD83D\xDC1F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8::fromUtf16(c.utf16), c.utf8);
    }
}

TEST(Utf8Test, DecodeGivesTheLengthOrZero) {
    char32_t cp = 0;
    EXPECT_EQ(utf8::decode("鱼", 0, cp), 3u);
    EXPECT_EQ(cp, U'鱼');
    EXPECT_EQ(utf8::decode("\xF0\x9F\x90\x9F", 0, cp), 4u);
    EXPECT_EQ(cp, U'🐟');
    EXPECT_EQ(utf8::decode("\xF0\x9F\x90", 0, cp), 0u);
    // Reading starts at index 1, past the x, on a continuation byte that cannot open a sequence.
    EXPECT_EQ(utf8::decode("x\xBF", 1, cp), 0u);
}

// A code point written with more bytes than it needs is no text (it could smuggle a '/' or a
// NUL past a check on the bytes); the shortest form of the first code point of each length
// still reads.
TEST(Utf8Test, DecodeRefusesOverlongFormsAtEveryLength) {
    struct Form {
        const char* what;
        std::string bytes;
        size_t length;  // 0: refused
        char32_t cp;
    };
    // E0 9F BF carries the bits of 0x7FF, which fit in two bytes, so it is refused; E0 A0 80
    // carries 0x800 and needs all three.
    const Form forms[] = {
        {"NUL in two bytes", "\xC0\x80", 0, 0},
        {"U+007F in two bytes", "\xC1\xBF", 0, 0},
        {"U+0080, the first of two bytes", "\xC2\x80", 2, 0x80},
        {"NUL in three bytes", "\xE0\x80\x80", 0, 0},
        {"U+07FF in three bytes", "\xE0\x9F\xBF", 0, 0},
        {"U+0800, the first of three bytes", "\xE0\xA0\x80", 3, 0x800},
        {"NUL in four bytes", "\xF0\x80\x80\x80", 0, 0},
        {"U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", 0, 0},
        {"U+10000, the first of four bytes", "\xF0\x90\x80\x80", 4, 0x10000},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.what);
        // None of the expected code points is 0xDEAD, so a decode that returned the right length
        // but left cp untouched would fail the comparison.
        char32_t cp = 0xDEAD;
        EXPECT_EQ(utf8::decode(f.bytes, 0, cp), f.length);
        if (f.length) {
            EXPECT_EQ(cp, f.cp);
        } else {
            EXPECT_EQ(utf8::toUtf16(f.bytes), std::u16string(f.bytes.size(), u'\xFFFD'));
        }
    }
}

}  // namespace
