/*
 * Checks how a number becomes a row of glyph sprites. A table pairs a value and a type with the
 * frames expected, and one loop walks the children from left to right, adding up their widths to
 * know where the next must stand. The other tests cover the sign before coins won, the opacity and
 * a type that is not known. Frames are looked up in the shared sprite frame cache, so the fixture
 * must have filled it first.
 */
#include "widgets/NumSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "engine/base/Log.h"

namespace {

using NumSpriteTest = WeaponsFixture;

// The glyph frames of a number, in order, each at the x and y where it stands.
struct Glyph {
    std::string frame;
    // Stays 0 in the table except for the colon of a task time, which stands 2 higher.
    float y = 0;
};

struct GlyphCase {
    int value;
    NumberType type;
    std::vector<Glyph> glyphs;
};

// True when the sprite shows the named frame of the cache.
bool shows(engine::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    // A node that is no sprite, or a name missing from the cache, gives false, so a lost frame
    // cannot pass as a match.
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

TEST_F(NumSpriteTest, LaysOutTheGlyphsOfEachType) {
    // The two-part types split the value at the hundreds and do not convert seconds: 905 on the
    // clock is 09:05, 159 as a task time is 01:59, and 310 as a task count is 03, a dot, 10.
    const GlyphCase cases[] = {
        {0, NUM_TYPE_COIN, {{"nub_0.png"}}},
        {25, NUM_TYPE_COIN, {{"X.png"}, {"nub_2.png"}, {"nub_5.png"}}},
        {905, NUM_TYPE_CLOCK, {{"fr0.png"}, {"fr9.png"}, {"maohao.png"}, {"fr0.png"}, {"fr5.png"}}},
        {130, NUM_TYPE_COUNTDOWN, {{"nub_1.png"}, {"nub_3.png"}, {"nub_0.png"}}},
        {7, NUM_TYPE_COUNTDOWN, {{"nub_0.png"}, {"nub_7.png"}}},
        {42, NUM_TYPE_PROP, {{"redn_4.png"}, {"redn_2.png"}}},
        {12, NUM_TYPE_LEVEL, {{"nub_1.png"}, {"nub_2.png"}}},
        {310,
         NUM_TYPE_TASK_COUNT,
         {{"nub_0.png"}, {"nub_3.png"}, {"nub_dot.png"}, {"nub_1.png"}, {"nub_0.png"}}},
        {159,
         NUM_TYPE_TASK_TIME,
         {{"nub_0.png"}, {"nub_1.png"}, {"nup_colon.png", 2}, {"nub_5.png"}, {"nub_9.png"}}},
        {2000, NUM_TYPE_AWARD, {{"nub_2.png"}, {"nub_0.png"}, {"nub_0.png"}, {"nub_0.png"}}},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " as type " << c.type);
        NumSprite* number = NumSprite::create(c.value, c.type);
        ASSERT_NE(number, nullptr);
        // The parent keeps this one frame whatever the value; the digits are child sprites.
        EXPECT_TRUE(number->isFrameDisplayed(frame("nub_X.png")));
        const auto& children = number->getChildren();
        // Equal sizes are needed before the loop indexes both lists, and before back() is called
        // below.
        ASSERT_EQ(children.size(), c.glyphs.size());
        float x = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            engine::Node* glyph = children[i];
            EXPECT_TRUE(shows(glyph, c.glyphs[i].frame)) << "glyph " << i;
            EXPECT_EQ(glyph->getAnchorPoint(), engine::Vec2(0, 0));
            EXPECT_FLOAT_EQ(glyph->getPositionX(), x) << "glyph " << i;
            EXPECT_FLOAT_EQ(glyph->getPositionY(), c.glyphs[i].y) << "glyph " << i;
            // The scale counts, because the coin sign is drawn smaller than its frame.
            x += glyph->getContentSize().width * glyph->getScaleX();
        }
        EXPECT_FLOAT_EQ(number->getContentSize().width, x);
        EXPECT_FLOAT_EQ(number->getContentSize().height, children.back()->getContentSize().height);
    }
}

TEST_F(NumSpriteTest, TheCoinSignIsSmallerAndOnlyForCoinsWon) {
    NumSprite* won = NumSprite::create(3, NUM_TYPE_COIN);
    ASSERT_EQ(won->getChildrenCount(), 2u);
    engine::Node* sign = won->getChildren()[0];
    EXPECT_FLOAT_EQ(sign->getScale(), 0.8f);
    // The digit starts where the scaled sign ends: a sign 50 wide would put it at 40.
    EXPECT_FLOAT_EQ(won->getChildren()[1]->getPositionX(), 0.8f * sign->getContentSize().width);
    // Other types never get the sign, and neither does a value of 0 or less.
    EXPECT_EQ(NumSprite::create(3, NUM_TYPE_AWARD)->getChildrenCount(), 1u);
    EXPECT_EQ(NumSprite::create(0, NUM_TYPE_COIN)->getChildrenCount(), 1u);
}

TEST_F(NumSpriteTest, OpacityGoesToTheGlyphsOnly) {
    NumSprite* number = NumSprite::create(88, NUM_TYPE_LEVEL);
    number->setOpacity(100);
    for (engine::Node* glyph : number->getChildren()) {
        EXPECT_EQ(glyph->getOpacity(), 100);
    }
    // The parent's own value does not change, so reading it back does not tell what was set.
    EXPECT_EQ(number->getOpacity(), 255);
}

TEST_F(NumSpriteTest, AnUnknownTypeIsLoggedAndDrawnAsPlainDigits) {
    engine::startLogCapture();
    // The cast makes a value that create() has no layout for. It must still return a usable
    // sprite, and only this call lies inside the log capture.
    NumSprite* number = NumSprite::create(45, static_cast<NumberType>(4));
    std::string log = engine::stopLogCapture();
    EXPECT_NE(log.find("no number type 4"), std::string::npos);
    ASSERT_EQ(number->getChildrenCount(), 2u);
    EXPECT_TRUE(shows(number->getChildren()[0], "nub_4.png"));
    EXPECT_TRUE(shows(number->getChildren()[1], "nub_5.png"));
}

}  // namespace
