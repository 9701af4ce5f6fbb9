/*
 * Keeps a price together with its digits as text and rebuilds the whole label when the price
 * changes. setPrice makes the text; layout then clears the children, measures the row and adds the
 * pill, the coin and one cut-out of the digit strip per character. The cells have the size RollNum
 * uses, and the strip must be in the frame cache by the time a price is set.
 */
#include "widgets/ShotPriceLabel.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "widgets/RollNum.h"

namespace {

// The score counter's digit strip: digit d in the cell (0, 30 d, 22, 30) from its top.
constexpr const char* kStripFrame = "number.png";
constexpr const char* kCoinFrame = "coin_d0.png";
constexpr float kDigitScale = 0.55f;
constexpr float kCoinScale = 0.5f;
constexpr float kPadding = 6;  // units around the coin and digits on the dark pill
constexpr float kGap = 3;      // between the coin and the digits

}  // namespace

ShotPriceLabel* ShotPriceLabel::create() {
    auto* label = new ShotPriceLabel;
    return engine::finishCreate(label, label->init());
}

bool ShotPriceLabel::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Lets a fade of the label carry over to its children, the pill, coin and digits.
    setCascadeOpacityEnabled(true);
    setVisible(false);
    return true;
}

void ShotPriceLabel::setPrice(int price) {
    // The price starts at -1, so a first call with -1 ends here, with the label still hidden from
    // init.
    if (price == _price) {
        return;
    }
    _price = price;
    // Zero and negative prices become empty text, which layout takes as the order to hide. The
    // text therefore never holds a minus sign, and layout can turn each character straight into a
    // digit.
    _shown = price > 0 ? std::to_string(price) : std::string();
    layout();
}

void ShotPriceLabel::layout() {
    removeAllChildren();
    setVisible(!_shown.empty());
    if (_shown.empty()) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* strip = frames->getSpriteFrameByName(kStripFrame);
    engine::SpriteFrame* coinFrame = frames->getSpriteFrameByName(kCoinFrame);
    if (!strip) {
        engine::log("ShotPriceLabel: no frame %s; the shot price is not shown", kStripFrame);
        return;
    }
    const float cellWidth = RollNum::kCellWidth * kDigitScale;
    const float cellHeight = RollNum::kCellHeight * kDigitScale;
    engine::Sprite* coin = coinFrame ? engine::Sprite::createWithSpriteFrame(coinFrame) : nullptr;
    const float coinWidth = coin ? coin->getContentSize().width * kCoinScale : 0;
    // For a price of 25 and a coin picture 20 wide: 12 padding + 10 coin + 3 gap + 2 x 12.1 digits
    // = 49.2 units. The height is 16.5 + 6 = 22.5.
    const float width = kPadding * 2 + coinWidth + kGap + cellWidth * _shown.size();
    const float height = cellHeight + kPadding;
    setContentSize(engine::Size(width, height));
    if (auto* pill = engine::LayerColor::create(engine::Color4B(0, 10, 30, 170), width, height)) {
        // The negative z-order keeps the pill behind the coin and the digits.
        addChild(pill, -1);
    }
    float x = kPadding;
    if (coin) {
        coin->setScale(kCoinScale);
        // Positions are centres, so half the drawn width is added here and for each digit, while x
        // stays at the left edge of the next item.
        coin->setPosition(x + coinWidth / 2, height / 2);
        addChild(coin);
        x += coinWidth + kGap;
    }
    // The rectangles below count from the corner of the whole texture, so the strip's own place in
    // it is added: digit 7 starts 210 units below the strip's origin.
    const engine::Vec2 origin = strip->getRect().origin;
    for (char c : _shown) {
        const int d = c - '0';
        engine::Sprite* digit = engine::Sprite::createWithTexture(
            strip->getTexture(), engine::Rect(origin.x, origin.y + RollNum::kCellHeight * d,
                                              RollNum::kCellWidth, RollNum::kCellHeight));
        if (!digit) {
            continue;
        }
        digit->setScale(kDigitScale);
        digit->setPosition(x + cellWidth / 2, height / 2);
        addChild(digit);
        x += cellWidth;
    }
}
