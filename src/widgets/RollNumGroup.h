#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace engine {
class Node;
}
class RollNum;

// The play scene's coin counter: a row of rolling digits, units first, that scroll up when
// the value grows and down when it shrinks. The digits are children of the layer given at
// creation; the group keeps them in a list and knows where the row stands. Digits beyond
// the row's length are not shown (an 8-digit row shows the last eight digits).
class RollNumGroup : public engine::Ref {
public:
    using DigitList = engine::RefVector<RollNum>;

    // Loads "image/number.plist" into the frame cache and adds `digits` digits to the layer
    // at z-order 0. The play scene makes one of 8 digits.
    static RollNumGroup* createWithGameLayer(engine::Node* gameLayer, int digits);
    bool initWithGameLayer(engine::Node* gameLayer, int digits);

    // Digit 0 (units) at the point, each further digit 14 units left of the one before.
    void setPosition(const engine::Vec2& point);
    const engine::Vec2& getPosition() const { return _position; }
    // Scrolls the digits that change; the same value again changes nothing. Coins are never
    // negative: a negative value is logged and shown as 0.
    void setValue(int value);
    int getValue() const { return _value; }

    DigitList* getRollNumArray() const { return _digits.get(); }
    engine::Node* getGameLayer() const { return _gameLayer; }
    void setGameLayer(engine::Node* gameLayer) { _gameLayer = gameLayer; }

private:
    RollNumGroup() = default;

    engine::RefPtr<DigitList> _digits;  // index 0 is the units digit
    engine::Vec2 _position;
    int _value = 0;
    engine::Node* _gameLayer = nullptr;  // the play scene; it owns the digits as children
};
