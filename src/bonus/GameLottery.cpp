/*
 * Runs the prize wheel: the start button draws the prize at once, and the animation then leads the
 * highlight to that result. Control goes from buttonClick through calculateLottery and initAnim to
 * prizeEnd, and showPrizeDialog finally hands the prize to the call-back and closes the wheel.
 * These steps share _prize, which must be set before the run is built and counts as no prize while
 * below 0. The music starts with the wheel and stops at the prize or when the wheel leaves the
 * scene, whichever comes first.
 */
#include "bonus/GameLottery.h"

#include <vector>

#include "bonus/ExchangeFareLayer.h"
#include "bonus/LotteryTable.h"
#include "data/GameData.h"
#include "data/ServiceLine.h"
#include "data/ToUTF8.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/LayoutNode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"
#include "fish/GameRandom.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"

namespace {

constexpr engine::Color4B kServiceLineColor(185, 243, 230, 255);
constexpr float kServiceLineScale = 0.3f;

// A node of the layout below `parent`, or nullptr and a log line naming it.
template <typename T>
T* layoutNode(const engine::Node* parent, const char* name) {
    return LayoutNode::find<T>(parent, name, "GameLottery", GameLottery::kLayoutFile);
}

}  // namespace

GameLottery* GameLottery::create(PrizeCallBack callBack) {
    auto* lottery = new GameLottery;
    return engine::finishCreate(lottery, lottery->init(std::move(callBack)));
}

// The music starts last, after each step that can fail, so a wheel that is refused leaves no sound
// playing.
bool GameLottery::init(PrizeCallBack callBack) {
    _callBack = std::move(callBack);
    if (!StudioBaseLayer::init(kVeilOpacity, true, true) || !loadLayout()) {
        return false;
    }
    refreshUi();
    setSwallowsKeys(true);
    setKeyboardEnabled(true);
    startMusic();
    return true;
}

// Only the layout and the start button are required. The other nodes may be missing; their
// pointers are then null and the code that uses them skips them.
bool GameLottery::loadLayout() {
    _root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!_root) {
        engine::log("GameLottery: no layout from %s; the wheel is not shown", kLayoutFile);
        return false;
    }
    engine::Node* board = layoutNode<engine::Node>(_root, "Image_Lottery_bg");
    engine::Node* inner = layoutNode<engine::Node>(board, "Image_bg");
    _start = layoutNode<engine::ui::Button>(inner, "Button_Start");
    if (!_start) {
        // A modal wheel that cannot be started would hold the game for good.
        engine::log("GameLottery: %s has no start button; the wheel is not shown", kLayoutFile);
        return false;
    }
    // Attached only once the start button is found, so a refused layout is not left as a child.
    addChild(_root);
    auto onButton = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        buttonClick(sender, type);
    };
    _start->setPressedActionEnabled(true);
    _start->addTouchEventListener(onButton);
    _tariffe = layoutNode<engine::ui::Button>(board, "Button_Tariffe");
    if (_tariffe) {
        _tariffe->setPressedActionEnabled(true);
        _tariffe->addTouchEventListener(onButton);
    }
    _serviceLine = layoutNode<engine::ui::TextBMFont>(_root, "BitmapFontLabel_QQ");
    if (_serviceLine) {
        _serviceLine->setTextColor(kServiceLineColor);
        _serviceLine->setScale(kServiceLineScale);
    }
    if (engine::Node* lights = layoutNode<engine::Node>(inner, "Node_On")) {
        lights->runAction(
            engine::RepeatForever::create(engine::Blink::create(kLightsSeconds, kLightsBlinks)));
    }
    _highlight = layoutNode<engine::Sprite>(inner, "lottery_selected");
    // A slot's index here is its index in kLotterySlots, and prizeEnd also uses the prize value as
    // this index. The order of the slots and the PrizeGoods values must therefore agree.
    for (int i = 0; i < kLotterySlotCount; ++i) {
        _slots[i] = layoutNode<engine::Node>(inner, kLotterySlots[i].node);
    }
    return true;
}

// Called at opening and again when the prize is drawn, so the label takes up the text ServiceLine
// gives at that moment.
void GameLottery::refreshUi() {
    if (_serviceLine) {
        _serviceLine->setString(ToUTF8::getInstance()->gbkToUtf8(ServiceLine::gbkText().c_str()));
    }
}

// The voucher total picks a row of odds, and a random number below kLotteryOddsTotal picks the
// prize within it. The total itself is left unchanged.
PrizeGoods GameLottery::calculateLottery() {
    const int total = GameData::getInstance()->getTariffeCount();
    if (total < 0) {
        engine::log("GameLottery: the voucher total %d is below 0; the odds of 0 are used", total);
    }
    const LotteryOddsRow& weights = kLotteryOdds[lotteryOddsRow(total)];
    RandomSeed::seedNow();
    return lotteryPrizeOf(weights, static_cast<int>(GameRandom::below(kLotteryOddsTotal)));
}

void GameLottery::buttonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(ButtonPress::kSound);
        return;
    }
    if (type != engine::ui::TouchEventType::ENDED || !sender) {
        return;
    }
    // Handled before the isSpun check, so the exchange can be opened while the wheel is running
    // too.
    if (sender == _tariffe) {
        openExchange();
        return;
    }
    // One wheel gives one spin: a second start would draw another prize and run a second animation
    // beside the first.
    if (sender != _start || isSpun()) {
        return;
    }
    _prize = calculateLottery();
    refreshUi();
    _start->setEnabled(false);
    _start->setBright(false);
    // Puts the highlight on slot 0, so that the run sets out from the same place wherever the
    // layout had it.
    if (_highlight && _slots[0]) {
        _highlight->setPosition(_slots[0]->getPosition());
    }
    initAnim();
}

void GameLottery::openExchange() {
    ExchangeFareLayer::showOn(this);
}

// Grows a node to kPulseScale and back to 1, kPulseCount times, so it ends at normal scale after 2
// * kPulseHalfSeconds * kPulseCount seconds. Each call makes a new action, as the highlight and
// the prize node each run their own.
engine::FiniteTimeAction* GameLottery::pulse() {
    return engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, kPulseScale),
                                 engine::ScaleTo::create(kPulseHalfSeconds, 1.0f)),
        kPulseCount);
}

// The sound starts the step and the move ends it, after the delay. With delays of 0.1 and 0.2 the
// sounds come at 0 and 0.1 seconds and the moves at 0.1 and 0.3, so each later step's sound falls
// together with the move before it.
engine::FiniteTimeAction* GameLottery::step(int slot, float delay) {
    return engine::Sequence::create(
        engine::Spawn::create(engine::CallFunc::create([this] { playMoveMusic(); }),
                              engine::DelayTime::create(delay)),
        engine::CallFunc::create([this, slot] {
            if (_highlight && _slots[slot]) {
                _highlight->setPosition(_slots[slot]->getPosition());
            }
        }));
}

void GameLottery::initAnim() {
    const LotteryRun run = lotteryRunTo(_prize);
    _steps.clear();
    for (int i = 0; i < run.count; ++i) {
        _steps.emplace_back(step(run.steps[i].slot, run.steps[i].delay));
    }
    std::vector<engine::FiniteTimeAction*> actions(_steps.begin(), _steps.end());
    // The last move has no following step to sound for it, so this adds its sound: a run of n
    // steps plays n + 1.
    actions.push_back(engine::CallFunc::create([this] { playMoveMusic(); }));
    // The highlight pulses on the prize while the prize itself is shown.
    actions.push_back(engine::Spawn::create(_highlight ? pulse() : engine::DelayTime::create(0),
                                            engine::CallFunc::create([this] { prizeEnd(); })));
    _spin = engine::Sequence::createWithActions(actions);
    // Without a highlight to move the run still plays its sounds and ends on the prize.
    engine::Node* runner = _highlight ? static_cast<engine::Node*>(_highlight) : this;
    // The call-backs in the run hold a plain `this`, so it is run by the wheel or by a node in its
    // own layout.
    runner->runAction(_spin.get());
}

void GameLottery::playMoveMusic() {
    Sound::getInstance()->playEffect(kStepSound);
}

// Called as the highlight begins its closing pulse, so highlight and prize pulse together. The
// prize is handed over after the prize node's pulse, or at once when the layout lacks that node.
void GameLottery::prizeEnd() {
    stopMusic();
    Sound::getInstance()->playEffect(kPrizeSound);
    engine::Node* prize = _prize >= 0 ? _slots[_prize] : nullptr;
    if (!prize) {
        showPrizeDialog();
        return;
    }
    prize->runAction(
        engine::Sequence::create(pulse(), engine::CallFunc::create([this] { showPrizeDialog(); })));
}

void GameLottery::showPrizeDialog() {
    if (_paid || _prize < 0) {
        return;
    }
    // Set before the call-back runs, so that a call arriving from within it, or a later one,
    // cannot pay the prize twice.
    _paid = true;
    // The call-back may drop the last other reference to the wheel.
    engine::RefPtr<GameLottery> keep(this);
    if (_callBack) {
        _callBack(static_cast<PrizeGoods>(_prize));
    }
    closeLayer();
}

// Empty, so the back key does not close the wheel, unlike the exchange dialog.
void GameLottery::onKeyReleased(engine::KeyCode) {}

void GameLottery::onExit() {
    // A wheel that leaves before its prize (the play scene going away) takes its music along.
    stopMusic();
    StudioBaseLayer::onExit();
}

void GameLottery::startMusic() {
    _backgroundSoundId = Sound::getInstance()->playEffect(kMusic, true);
}

// Resetting the id makes a repeated call harmless: after prizeEnd has stopped the music, onExit
// finds -1 and does nothing. An id below 0 from playEffect is skipped in the same way.
void GameLottery::stopMusic() {
    if (_backgroundSoundId >= 0) {
        Sound::getInstance()->stopEffect(_backgroundSoundId);
        _backgroundSoundId = -1;
    }
}
