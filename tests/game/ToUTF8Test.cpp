#include "app/ToUTF8.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/base/Log.h"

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
        ConversionCase{"Mixed", "Lv 0: \xce\xde!", "Lv 0: 无!"}, ConversionCase{"Empty", "", ""},
        ConversionCase{"NoText", nullptr, ""}),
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

INSTANTIATE_TEST_SUITE_P(Texts, ToUTF8BadInputTest,
                         ::testing::Values(BadCase{"UnmappedBytes", "\xff\xfe"},
                                           BadCase{"CutAfterLeadByte", "abc\xb6"},
                                           BadCase{"BadTrailByte", "\xb6\x21xyz"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
