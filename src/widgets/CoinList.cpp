/*
 * Spreads amounts out in time: addCoin queues one and starts a repeating timer if none runs, and
 * each tick takes the oldest amount and turns it into a number sprite on the game layer. The
 * _draining flag mirrors the timer, so one timer serves however many amounts wait. Once shown, a
 * number lives by its own action and removes itself.
 */
#include "widgets/CoinList.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "widgets/AmountSpacing.h"
#include "widgets/NumSprite.h"

namespace {

constexpr const char* kTickKey = "CoinList::tick";
constexpr float kTickSeconds = 0.3f;
constexpr float kShowSeconds = 0.6f;
const engine::Vec2 kAmountPosition{302, 80};
const engine::Vec2 kAmountAnchor{1, 0.5f};
const engine::Vec2 kAmountSink{0, -34};
constexpr float kAmountScale = 0.8f;
constexpr float kAmountShrink = 0.5f;
constexpr int kAmountZOrder = 5;

}  // namespace

CoinList* CoinList::create() {
    auto* list = new CoinList;
    return engine::finishCreate(list, list->init());
}

void CoinList::addCoin(int amount) {
    _amounts.push_back(amount);
    if (!_draining) {
        _draining = true;
        schedule([this](float dt) { tick(dt); }, kTickSeconds, kTickKey);
    }
}

void CoinList::tick(float) {
    // The timer stops one tick after the last amount, so an amount added in that gap joins the
    // running timer and keeps the 0.3 s spacing.
    if (_amounts.empty()) {
        unschedule(kTickKey);
        _draining = false;
        return;
    }
    int amount = _amounts.front();
    _amounts.pop_front();
    showAmount(amount);
}

void CoinList::showAmount(int amount) {
    // The amount has already left the queue, so without a layer it is dropped, not kept for later.
    if (!_gameLayer) {
        return;
    }
    NumSprite* number = NumSprite::create(amount, NUM_TYPE_COIN);
    number->setAnchorPoint(kAmountAnchor);
    number->setScale(kAmountScale);
    // The amount starts at its largest and shrinks.
    AmountSpacing::place(_gameLayer, number, kAmountPosition, kAmountScale);
    _gameLayer->addChild(number, kAmountZOrder);
    // The three effects run together for 0.6 s, twice the tick, so neighbouring numbers share the
    // screen for 0.3 s. The removal has to come last in the sequence.
    number->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeOut::create(kShowSeconds),
                              engine::MoveBy::create(kShowSeconds, kAmountSink),
                              engine::ScaleBy::create(kShowSeconds, kAmountShrink)),
        engine::RemoveSelf::create()));
}
