/*
 * Checks one scrolling digit and the counter built from eight of them, by running frames and
 * reading the part of the texture each digit shows. A digit keeps an offset into a vertical strip
 * of 30-unit cells and moves it 5 units per tick until it reaches the cell of its number. The
 * group splits a value into decimal digits, units first, and sets the changed ones rolling in one
 * common direction. Group tests let earlier scrolling finish before they set another value, so
 * what rolls afterwards comes from that value alone.
 */
#include "widgets/RollNum.h"

#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "widgets/RollNumGroup.h"

namespace {

class RollNumTest : public WeaponsFixture {
protected:
    RollNum* addDigit() {
        RollNum* digit = RollNum::create();
        layer->addChild(digit);
        return digit;
    }
    // Runs the digit's scroll to its end; the number of moves it made.
    int rollToEnd(RollNum* digit) {
        int moves = 0;
        int last = digit->getOffset();
        // The frame limit turns a digit that never stops into a failed check instead of an endless
        // loop. Two moves within one frame would count as one.
        for (int frame = 0; frame < 600 && digit->isRolling(); ++frame) {
            app.step();
            if (digit->getOffset() != last) {
                ++moves;
                last = digit->getOffset();
            }
            // Offsets above 270 occur between 9 and 0, but the window has to stay on the last cell
            // of the strip.
            EXPECT_LE(digit->getTextureRect().origin.y, 270);
        }
        EXPECT_FALSE(digit->isRolling());
        return moves;
    }
    // The digit in the window now.
    static int shownDigit(const RollNum* digit) {
        return static_cast<int>(digit->getTextureRect().origin.y) / RollNum::kCellHeight;
    }
};

TEST_F(RollNumTest, StartsOnTheZeroCellAtSixTenths) {
    RollNum* digit = addDigit();
    EXPECT_EQ(digit->getTextureRect(), engine::Rect(0, 0, 22, 30));
    EXPECT_TRUE(digit->getTexture() == frame("number.png")->getTexture());
    EXPECT_FLOAT_EQ(digit->getScale(), 0.6f);
    EXPECT_EQ(digit->getNumber(), 0);
    EXPECT_TRUE(digit->getUpDirection());
}

TEST_F(RollNumTest, ScrollsFiveUnitsEveryFiftiethOfASecondAndWraps) {
    struct Case {
        int from;
        int to;
        bool up;
        int moves;
    };
    const Case cases[] = {
        {0, 1, true, 6},                                       // one step: 0.12 s
        {3, 5, true, 12}, {5, 3, false, 12}, {9, 0, true, 6},  // 275 .. 295, then 0
        {0, 9, false, 7},  // 300 first (still the 9), down to 270
        {2, 1, true, 54},  // the long way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << (c.up ? " up" : " down"));
        RollNum* digit = addDigit();
        digit->setNumber(c.from, true);
        rollToEnd(digit);
        ASSERT_EQ(shownDigit(digit), c.from);
        digit->setNumber(c.to, c.up);
        // From 2 up to 1 takes 48 moves from 60 to the wrap at 300, which becomes 0, then 6 more
        // to 30.
        EXPECT_EQ(rollToEnd(digit), c.moves);
        EXPECT_EQ(digit->getOffset(), 30 * c.to);
        EXPECT_EQ(shownDigit(digit), c.to);
        EXPECT_EQ(digit->getNumber(), c.to);
    }
}

TEST_F(RollNumTest, OneStepTakesSixTicks) {
    RollNum* digit = addDigit();
    digit->setNumber(1, true);
    // Six ticks of 0.02 s end at 0.12 s, so the checks stand on either side of it, at 0.1 and
    // 0.15.
    runFor(0.1);
    EXPECT_LT(digit->getOffset(), 30);
    runFor(0.05);
    EXPECT_EQ(digit->getOffset(), 30);
}

class RollNumGroupTest : public RollNumTest {
protected:
    void SetUp() override {
        RollNumTest::SetUp();
        group = RollNumGroup::createWithGameLayer(layer, 8);
        group->setPosition(engine::Vec2(300, 20));
    }
    RollNum* digit(int i) const { return group->getRollNumArray()->at(static_cast<size_t>(i)); }
    // The longest roll measured above, 54 moves of 0.02 s, takes 1.08 s, so two seconds is enough.
    void settle() { runFor(2.0); }

    engine::RefPtr<RollNumGroup> group;  // the play scene keeps its counter the same way
};

TEST_F(RollNumGroupTest, EightDigitsOnTheLayerUnitsFirstFourteenApart) {
    ASSERT_EQ(group->getRollNumArray()->size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // The digits are children of the layer, not of the group, so the group has to pass its
        // position on to them.
        EXPECT_EQ(digit(i)->getParent(), layer);
        EXPECT_EQ(digit(i)->getLocalZOrder(), 0);
        EXPECT_EQ(digit(i)->getPosition(), engine::Vec2(300 - 14.0f * i, 20));
    }
}

TEST_F(RollNumGroupTest, ChangedDigitsScrollUpWhenTheValueGrowsAndDownWhenItShrinks) {
    group->setValue(1234);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(digit(i)->isRolling(), i < 4) << "digit " << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(digit(i)->getUpDirection());
    }
    settle();
    group->setValue(1209);
    EXPECT_FALSE(digit(0)->getUpDirection());  // 4 -> 9, yet the value shrank
    EXPECT_FALSE(digit(1)->getUpDirection());
    EXPECT_FALSE(digit(2)->isRolling());
    EXPECT_FALSE(digit(3)->isRolling());
    settle();
    const int shown[] = {9, 0, 2, 1, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shownDigit(digit(i)), shown[i]) << "digit " << i;
    }
}

TEST_F(RollNumGroupTest, TheSameValueTwiceStartsNothing) {
    group->setValue(560);
    settle();
    group->setValue(560);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(digit(i)->isRolling());
    }
    EXPECT_EQ(group->getValue(), 560);
}

TEST_F(RollNumGroupTest, ANineDigitValueShowsItsLastEightDigits) {
    group->setValue(123456789);
    settle();
    const int shown[] = {9, 8, 7, 6, 5, 4, 3, 2};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shownDigit(digit(i)), shown[i]) << "digit " << i;
    }
}

TEST_F(RollNumGroupTest, ANegativeValueShowsZero) {
    group->setValue(75);
    settle();
    // Coming from 75 makes the zeros a result of this call, as a new digit shows 0 anyway.
    group->setValue(-5);
    settle();
    EXPECT_EQ(group->getValue(), 0);
    EXPECT_EQ(shownDigit(digit(0)), 0);
    EXPECT_EQ(shownDigit(digit(1)), 0);
}

}  // namespace
