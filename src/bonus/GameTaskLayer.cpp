/*
 * Runs the panel of one catch task from its first entry to its removal. The kind, time and target
 * have to be set before the panel enters the scene, because the first entry builds the picture and
 * counters from them and starts the tick. After that, catches raise one count and ticks lower the
 * other, and whichever reaches its limit first leads into the same exit. That exit reports the
 * result, drops the nodes and detaches the panel.
 */
#include "bonus/GameTaskLayer.h"

#include <algorithm>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "widgets/NumSprite.h"

namespace {

struct FishPicture {
    Fish::FishType kind;
    const char* frame;
};

// The panel's picture of each kind that has one.
constexpr FishPicture kFishPictures[] = {
    {Fish::FISH_7, "fish_7_1.png"},
    {Fish::FISH_6, "fish_6_1.png"},
    {Fish::FISH_2, "fish_2_1.png"},
    {Fish::FISH_9, "fish_9_1.png"},
    {Fish::FISH_3, "fish_3_1.png"},
    {Fish::FISH_1, "fish_1_1.png"},
    {Fish::FISH_4, "fish_4_1.png"},
    {Fish::FISH_8, "fish_8_1.png"},
    {Fish::SHARK_PURPLE, "shark_purple_1.png"},
    {Fish::FISH_5, "fish_5_1.png"},
    {Fish::SHARK_BLUE, "shark_blue_1.png"},
};

constexpr const char* kBackgroundFrame = "task_bg.png";
constexpr const char* kTickKey = "GameTaskLayer::timerOut";
constexpr float kTickSeconds = 1.0f;
constexpr int kOnBackground = 1;  // z-order of the fish and the counters

}  // namespace

GameTaskLayer* GameTaskLayer::create() {
    auto* layer = new GameTaskLayer;
    return engine::finishCreate(layer, layer->init());
}

void GameTaskLayer::setParams(Fish::FishType kind, int seconds, int target) {
    _fishKind = kind;
    _secondsLeft = seconds;
    _target = target;
}

const char* GameTaskLayer::getFishImageStr(Fish::FishType kind) {
    for (const FishPicture& picture : kFishPictures) {
        if (picture.kind == kind) {
            return picture.frame;
        }
    }
    engine::log("GameTaskLayer::getFishImageStr error,%d", static_cast<int>(kind));
    return nullptr;
}

void GameTaskLayer::onEnter() {
    Layer::onEnter();
    // The scene graph can enter a node again; without this check a second background, shake and
    // tick setup would follow.
    if (_built) {
        return;
    }
    _built = true;
    buildNodes();
    // The two moves are relative and cancel out, so after 3 x 0.4 = 1.2 s the panel is back where
    // it was placed.
    auto* out = engine::MoveBy::create(kShakeStepSeconds, engine::Vec2(kShakeDistance, 0));
    auto* back = engine::MoveBy::create(kShakeStepSeconds, engine::Vec2(-kShakeDistance, 0));
    runAction(engine::Repeat::create(engine::Sequence::create(out, back), kShakeTimes));
    schedule([this](float dt) { timerOut(dt); }, kTickSeconds, kTickKey);
}

void GameTaskLayer::buildNodes() {
    // A missing frame gives an empty sprite (the frame cache names it once): the task still
    // runs, only its picture is not seen.
    _background = engine::Sprite::createWithSpriteFrameName(kBackgroundFrame);
    _background->setPosition(0, 0);
    addChild(_background);

    if (const char* frame = getFishImageStr(_fishKind)) {
        _fishSprite = engine::Sprite::createWithSpriteFrameName(frame);
        _fishSprite->setAnchorPoint(engine::Vec2::kAnchorMiddle);
        const engine::Size size = _fishSprite->getContentSize();
        // An empty sprite has size 0, which must not become a divisor. The smaller ratio keeps the
        // whole picture in the box: 120 x 80 gives min(0.5, 0.75) = 0.5, so 60 x 40.
        if (size.width > 0 && size.height > 0) {
            _fishSprite->setScale(std::min(kFishBox / size.width, kFishBox / size.height));
        }
        _fishSprite->setPosition(kFishX, _background->getContentSize().height / 2);
        _background->addChild(_fishSprite, kOnBackground);
    }
    refreshUI();
}

void GameTaskLayer::refreshUI() {
    if (!_background) {
        return;
    }
    if (_countNum) {
        _countNum->removeFromParent();
    }
    if (_timeNum) {
        _timeNum->removeFromParent();
    }
    // Both counts travel in one number: 3 caught of 15 gives 315. They stay distinct only while
    // the target is below 100.
    _countNum = NumSprite::create(_caught * 100 + _target, NUM_TYPE_TASK_COUNT);
    if (_countNum) {
        _countNum->setPosition(kCounterX, kCountY);
        _background->addChild(_countNum, kOnBackground);
    }
    _timeNum = NumSprite::create(NumSprite::clockValue(_secondsLeft), NUM_TYPE_TASK_TIME);
    if (_timeNum) {
        _timeNum->setPosition(kCounterX, kTimeY);
        _background->addChild(_timeNum, kOnBackground);
    }
}

void GameTaskLayer::catchFish() {
    if (_ended) {
        return;
    }
    ++_caught;
    if (_caught >= _target) {
        exit();
    }
}

// Each call takes off one whole second, whatever time really passed.
void GameTaskLayer::timerOut(float) {
    if (_ended) {
        return;
    }
    --_secondsLeft;
    if (_secondsLeft > 0) {
        refreshUI();
    } else {
        exit();
    }
}

void GameTaskLayer::exit() {
    // Set before the report, so a catch or tick arriving during the receiver's call cannot end the
    // task twice.
    _ended = true;
    returnResult();
    // The receiver may have let its hold on the panel go; keep it to the end of the removal.
    engine::RefPtr<GameTaskLayer> keep(this);
    removeAllChildren();
    // The children are gone, so the pointers are cleared; refreshUI relies on a null background to
    // do nothing.
    _background = nullptr;
    _fishSprite = nullptr;
    _countNum = nullptr;
    _timeNum = nullptr;
    removeFromParent();
}

void GameTaskLayer::returnResult() {
    if (!_receiver) {
        engine::log("GameTaskLayer::returnResult error");
        return;
    }
    // The count decides, not the caller: a target of 0 reports success even when time runs out.
    if (_caught < _target) {
        _receiver->taskEnd(ITaskEnd::TASK_END_TIME_OUT, _caught);
    } else {
        _receiver->taskEnd(ITaskEnd::TASK_END_SUCCESS, _target);
    }
}
