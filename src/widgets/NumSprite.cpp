/*
 * Turns an integer into text with the format of its type, then makes one child sprite per
 * character, moving an x cursor right by each glyph's width. A table row per type picks the
 * format, the frame names and the separator, and the final cursor becomes the content width. The
 * glyphs are built once, during init, so showing another value takes another sprite.
 */
#include "widgets/NumSprite.h"

#include <cstdio>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

struct NumberStyle {
    NumberType type;
    const char* format;
    const char* glyph;      // frame name pattern, %c = the character
    const char* separator;  // frame after the second character, or none
    // Height of the separator's lower edge above that of the digits.
    float separatorY;
};

// The number styles in use, in the order of their types.
constexpr NumberStyle kNumberStyles[] = {
    {NUM_TYPE_COIN, "%d", "nub_%c.png", nullptr, 0},
    {NUM_TYPE_CLOCK, "%04d", "fr%c.png", "maohao.png", 0},
    {NUM_TYPE_COUNTDOWN, "%02d", "nub_%c.png", nullptr, 0},
    {NUM_TYPE_PROP, "%d", "redn_%c.png", nullptr, 0},
    {NUM_TYPE_LEVEL, "%d", "nub_%c.png", nullptr, 0},
    {NUM_TYPE_TASK_COUNT, "%04d", "nub_%c.png", "nub_dot.png", 0},
    {NUM_TYPE_TASK_TIME, "%04d", "nub_%c.png", "nup_colon.png", 2},
    {NUM_TYPE_AWARD, "%d", "nub_%c.png", nullptr, 0},
};

// What an unknown type is drawn as.
constexpr NumberStyle kPlainStyle = {NUM_TYPE_AWARD, "%d", "nub_%c.png", nullptr, 0};

constexpr const char* kOwnFrame = "nub_X.png";
constexpr const char* kCoinSign = "X.png";
constexpr float kCoinSignScale = 0.8f;

// Searches by type because the enum values have gaps (1, then 7 to 13) and cannot index the table.
// The reference returned points to a constant with static lifetime, so the caller may keep it.
const NumberStyle& styleFor(NumberType type) {
    for (const NumberStyle& style : kNumberStyles) {
        if (style.type == type) {
            return style;
        }
    }
    engine::log("NumSprite: no number type %d; drawn as plain digits", static_cast<int>(type));
    return kPlainStyle;
}

}  // namespace

NumSprite* NumSprite::create(int value, NumberType type) {
    auto* sprite = new NumSprite;
    return engine::finishCreate(sprite, sprite->initWithNumber(value, type));
}

bool NumSprite::initWithNumber(int value, NumberType type) {
    engine::SpriteFrame* own =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kOwnFrame);
    if (!initWithSpriteFrame(own)) {
        return false;
    }
    _value = value;
    _type = type;
    const NumberStyle& style = styleFor(type);

    char text[256];
    std::snprintf(text, sizeof text, style.format, value);

    float x = 0;
    float height = 0;
    // A coin amount of 0 or less gets no sign. The sign is drawn at 0.8, so the digits start at
    // 0.8 of its width: a sign 20 wide puts the first digit at x = 16.
    if (type == NUM_TYPE_COIN && value > 0) {
        engine::Sprite* sign = addGlyph(kCoinSign, 0, 0);
        sign->setScale(kCoinSignScale);
        x = kCoinSignScale * sign->getContentSize().width;
        height = kCoinSignScale * sign->getContentSize().height;
    }
    // For example, 90 seconds on the clock arrive as 130, are formatted as "0130" and become fr0,
    // fr1, maohao, fr3, fr0, which reads 01:30.
    for (int i = 0; text[i] != '\0'; ++i) {
        char frameName[64];
        std::snprintf(frameName, sizeof frameName, style.glyph, text[i]);
        engine::Sprite* glyph = addGlyph(frameName, x, 0);
        height = glyph->getContentSize().height;
        x += glyph->getContentSize().width;
        // The separator follows the second character, which is the middle only while the text has
        // four characters, so these types need values from 0 to 9999.
        if (i == 1 && style.separator) {
            engine::Sprite* separator = addGlyph(style.separator, x, style.separatorY);
            x += separator->getContentSize().width;
        }
    }
    setContentSize(engine::Size(x, height));
    return true;
}

engine::Sprite* NumSprite::addGlyph(const char* frameName, float x, float y) {
    engine::Sprite* glyph = engine::Sprite::createWithSpriteFrameName(frameName);
    // With the lower left corner as anchor, x is the glyph's left edge and the row is a plain sum
    // of widths.
    glyph->setAnchorPoint(engine::Vec2(0, 0));
    glyph->setPosition(x, y);
    addChild(glyph);
    return glyph;
}

// A fade run on the number reaches the digits through this override.
void NumSprite::setOpacity(uint8_t opacity) {
    for (engine::Node* glyph : getChildren()) {
        glyph->setOpacity(opacity);
    }
}
