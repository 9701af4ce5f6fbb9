#include <gtest/gtest.h>

#include <string>

#include "data/Gb2312Cells.h"
#include "engine/base/Log.h"

namespace {

size_t firstInvalid(const std::string& text) {
    return Gb2312Cells::firstInvalidByte(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size());
}

}  // namespace

// The edges of the code page: where each kind of row starts and stops being assigned.
TEST(Gb2312CellsTest, AssignedCellsFollowTheCodePage) {
    struct Case {
        unsigned char lead, trail;
        bool assigned;
    } cases[] = {
        {0xA1, 0xA1, true},  {0xA1, 0xFE, true},  {0xA1, 0xA0, false}, {0xA1, 0xFF, false},
        {0xA2, 0xB0, false}, {0xA2, 0xB1, true},  {0xA2, 0xE3, false}, {0xA2, 0xE5, true},
        {0xA9, 0xA3, false}, {0xA9, 0xA4, true},  {0xA9, 0xEF, true},  {0xA9, 0xF0, false},
        {0xAA, 0xA1, false}, {0xAF, 0xFE, false},  // rows 10 to 15 are empty
        {0xB0, 0xA1, true},  {0xD7, 0xF9, true},  {0xD7, 0xFA, false}, {0xF7, 0xFE, true},
        {0xF8, 0xA1, false}, {0xFE, 0xFE, false},  // rows 88 to 94 are empty
        {0x81, 0x40, false}, {0xB0, 0x40, false},  // GBK's own pairs
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Gb2312Cells::isAssigned(c.lead, c.trail), c.assigned)
            << std::hex << int(c.lead) << " " << int(c.trail);
    }
}

TEST(Gb2312CellsTest, TextsAreCheckedCharacterByCharacter) {
    EXPECT_EQ(firstInvalid(""), 0u);
    EXPECT_EQ(firstInvalid("Coins: 40"), 9u);
    EXPECT_EQ(firstInvalid("\xb6\xd2\xbb\xbb OK"), 7u);
    EXPECT_EQ(firstInvalid("ok\xb6"), 2u) << "a character cut off at the end";
    EXPECT_EQ(firstInvalid("ok\x80ok"), 2u);
    // The trail byte of one character is never read as the lead of the next.
    EXPECT_EQ(firstInvalid("\xb0\xa1\xa1\xa1"), 4u);
    EXPECT_EQ(firstInvalid("\xb0\xa1\xaa\xa1"), 2u);

    engine::startLogCapture();
    EXPECT_TRUE(Gb2312Cells::checkText("\xb0\xa1", 2, "error"));
    EXPECT_FALSE(Gb2312Cells::checkText("a\x81\x40", 3, "error"));
    std::string logged = engine::stopLogCapture();
    EXPECT_NE(logged.find("byte 1, 0x81"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("cut off"), std::string::npos) << logged;
}
