/*
 * Splits a coin total into decimal digits and passes each changed one to its rolling digit, all
 * with the same direction. The digits are created once, added to the layer and kept in a list
 * whose index is the power of ten, which both setPosition and setValue walk from the units
 * upwards. The group is no node itself, so it positions every digit directly.
 */
#include "widgets/RollNumGroup.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"
#include "widgets/RollNum.h"

namespace {

constexpr const char* kDigitAtlas = "image/number.plist";
constexpr float kDigitSpacing = 14;  // units between neighbouring digits

}  // namespace

RollNumGroup* RollNumGroup::createWithGameLayer(engine::Node* gameLayer, int digits) {
    auto* group = new RollNumGroup;
    return engine::finishCreate(group, group->initWithGameLayer(gameLayer, digits));
}

bool RollNumGroup::initWithGameLayer(engine::Node* gameLayer, int digits) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // This has to come before the digits are created, because each one looks up its strip in the
    // frame cache during init.
    if (!frames->isSpriteFramesWithFileLoaded(kDigitAtlas) &&
        !frames->addSpriteFramesWithFile(kDigitAtlas)) {
        engine::log("RollNumGroup: %s did not load; the counter draws nothing", kDigitAtlas);
    }
    _gameLayer = gameLayer;
    _digits = DigitList::create();
    for (int i = 0; i < digits; ++i) {
        RollNum* digit = RollNum::create();
        _digits->pushBack(digit);
        if (gameLayer) {
            gameLayer->addChild(digit, 0);
        }
    }
    return true;
}

void RollNumGroup::setPosition(const engine::Vec2& point) {
    _position = point;
    float x = point.x;
    for (RollNum* digit : *_digits) {
        digit->setPosition(x, point.y);
        x -= kDigitSpacing;
    }
}

void RollNumGroup::setValue(int value) {
    if (value < 0) {
        engine::log("RollNumGroup::setValue: %d coins cannot be shown; showing 0", value);
        value = 0;
    }
    if (value == _value) {
        return;
    }
    int old = _value;
    _value = value;
    int rest = value;
    // The direction comes from the whole value, not from the single digit. From 95 to 102 the
    // units go 5 to 2, the tens 9 to 0 and the hundreds 0 to 1, all scrolling up; the higher
    // digits stay still.
    for (RollNum* digit : *_digits) {
        int wanted = rest % 10;
        rest /= 10;
        if (wanted != digit->getNumber()) {
            digit->setNumber(wanted, old < value);
        }
    }
}
