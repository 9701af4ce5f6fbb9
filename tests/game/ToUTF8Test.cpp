#include "data/ToUTF8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace {

struct ConversionCase {
    const char* name;
    const char* gb2312;  // nullptr: no text at all
    std::string utf8;
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class ToUTF8ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ToUTF8ConversionTest, GivesTheSameCharactersInUtf8) {
    const ConversionCase& c = GetParam();
    engine::startLogCapture();
    EXPECT_EQ(ToUTF8::getInstance()->gbkToUtf8(c.gb2312), c.utf8);
    EXPECT_EQ(engine::stopLogCapture(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToUTF8ConversionTest,
    ::testing::Values(
        ConversionCase{"Ascii", "Congratulations to get 40 gold coins",
                       "Congratulations to get 40 gold coins"},
        // 兑换失败，余额不足
        ConversionCase{"Chinese",
                       "\xb6\xd2\xbb\xbb\xca\xa7\xb0\xdc\xa3\xac\xd3\xe0\xb6\xee\xb2\xbb\xd7\xe3",
                       "兑换失败，余额不足"},
        // 无 between ASCII
        ConversionCase{"Mixed", "Lv 0: \xce\xde!", "Lv 0: 无!"},
        // the first and last assigned cells of the rows: symbols, roman numerals, box
        // drawing, Greek, the short row 55 and the last hanzi
        ConversionCase{"RowEdges", "\xa1\xa1\xa2\xe2\xa2\xf1\xa9\xa4\xa6\xc1\xd7\xf9\xf7\xfe",
                       "\u3000⑩Ⅰ─α座齄"},
        ConversionCase{"Empty", "", ""}, ConversionCase{"NoText", nullptr, ""}),
    [](const auto& info) { return info.param.name; });

TEST(ToUTF8Test, LongChineseTextFitsTheBuffer) {
    // Each two-byte character grows to three bytes: the worst case of the buffer rule.
    std::string gb2312, utf8;
    for (int i = 0; i < 500; ++i) {
        gb2312 += "\xce\xde";
        utf8 += "无";
    }
    EXPECT_EQ(ToUTF8::getInstance()->gbkToUtf8(gb2312.c_str()), utf8);
}

struct BadCase {
    const char* name;
    const char* bytes;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ToUTF8BadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ToUTF8BadInputTest, ShowsTheErrorTextAndLogsOnce) {
    engine::startLogCapture();
    std::string result = ToUTF8::getInstance()->gbkToUtf8(GetParam().bytes);
    std::string logged = engine::stopLogCapture();
    EXPECT_EQ(result, "gb23122utf8 error");
    EXPECT_NE(logged.find("ToUTF8::gbkToUtf8"), std::string::npos) << logged;
    EXPECT_EQ(logged.find('\n'), logged.size() - 1) << logged;
    // A good text afterwards converts as before: nothing of the failure is left behind.
    EXPECT_EQ(ToUTF8::getInstance()->gbkToUtf8("\xce\xde"), "无");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ToUTF8BadInputTest,
    ::testing::Values(BadCase{"UnmappedBytes", "\xff\xfe"}, BadCase{"CutAfterLeadByte", "abc\xb6"},
                      BadCase{"LoneLeadByte", "\xa1"}, BadCase{"BadTrailByte", "\xb6\x21xyz"},
                      BadCase{"ByteAfterAscii", "ok\x80"}, BadCase{"EmptyCellOfRow2", "\xa2\xe3"},
                      BadCase{"EmptyCellOfRow55", "\xce\xde\xd7\xfa"},
                      BadCase{"EmptyRow10", "\xaa\xa1"}, BadCase{"RowAfterTheHanzi", "\xfe\xa1"},
                      BadCase{"GbkPair", "\x81\x40"}, BadCase{"GbkTrailByte", "\xb0\x40"}),
    [](const auto& info) { return info.param.name; });

TEST(ToUTF8Test, EveryTwoByteCellOfTheCodePageAndNothingElseConverts) {
    // GB2312 assigns 682 symbols and 6763 hanzi; no cell comes out as a private character.
    int converted = 0;
    engine::startLogCapture();
    for (int lead = 0x81; lead <= 0xfe; ++lead) {
        for (int trail = 0x40; trail <= 0xfe; ++trail) {
            const char cell[] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
            std::string utf8 = ToUTF8::getInstance()->gbkToUtf8(cell);
            if (utf8 == ToUTF8::kConversionErrorText) {
                continue;
            }
            ++converted;
            // one character of two or three UTF-8 bytes
            char32_t codePoint = 0;
            const size_t length = engine::utf8::decode(utf8, 0, codePoint);
            ASSERT_TRUE((length == 2 || length == 3) && length == utf8.size())
                << std::hex << lead << trail;
            EXPECT_FALSE(codePoint >= 0xe000 && codePoint <= 0xf8ff) << std::hex << lead << trail;
        }
    }
    engine::stopLogCapture();
    EXPECT_EQ(converted, 682 + 6763);
}

}  // namespace
