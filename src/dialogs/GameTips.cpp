#include "dialogs/GameTips.h"

#include "dialogs/OverlayContainer.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// The formation announcement: four pulses of 0.9 s.
constexpr int kPulses = 4;
constexpr float kPulseGrowSeconds = 0.2f;
constexpr float kPulseHoldSeconds = 0.5f;
constexpr float kPulseScale = 1.1f;

// The super-cannon guide: the finger swings three times between two points 380 either side
// of the centre, 100 up, along arcs that rise to 500.
constexpr int kSwings = 3;
constexpr float kSwingSeconds = 0.8f;  // one way
constexpr float kSwingHalfWidth = 380;
constexpr float kSwingY = 100;
constexpr float kSwingTopY = 500;
constexpr float kPathY = 150;
constexpr float kPathScale = 2.0f;
constexpr float kFingerRotation = 45;  // degrees, clockwise

}  // namespace

engine::Node* GameTips::scene(int kind) {
    return OverlayContainer::wrap(create(kind));
}

GameTips* GameTips::create(int kind) {
    auto* tips = new GameTips;
    if (!tips->initWithKind(kind)) {
        delete tips;
        return nullptr;
    }
    tips->autorelease();
    return tips;
}

bool GameTips::initWithKind(int kind) {
    if (!Layer::init()) {
        return false;
    }
    _kind = kind;
    return true;
}

void GameTips::onEnter() {
    Layer::onEnter();
    if (_shown) {
        return;
    }
    _shown = true;
    fillUIElements();
}

void GameTips::fillUIElements() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    switch (_kind) {
        case TIPS_FISH_MATRIX:
            showFishMatrix(visible.width, visible.height);
            break;
        case TIPS_SUPER_CANNON:
            showSuperCannon(visible.width);
            break;
        default:
            engine::log("GameTips::fillUIElements error,%d", _kind);
            closeAfter(UNKNOWN_KIND_SECONDS);
            break;
    }
}

void GameTips::showFishMatrix(float width, float height) {
    setScale(0.5f);
    OverlayContainer::addPicture(this, "fishmatrix_title.png", width / 2, 0.6f * height,
                                 "GameTips");
    OverlayContainer::addPicture(this, "fishmatrix_tips.png", width / 2, 0.4f * height, "GameTips");
    engine::Sequence* pulse =
        engine::Sequence::create(engine::ScaleTo::create(kPulseGrowSeconds, kPulseScale),
                                 engine::DelayTime::create(kPulseHoldSeconds),
                                 engine::ScaleTo::create(kPulseGrowSeconds, 1.0f));
    runAction(engine::Sequence::create(
        engine::Repeat::create(pulse, kPulses),
        engine::CallFunc::create([this] { OverlayContainer::removeWithContainer(this); })));
}

void GameTips::showSuperCannon(float width) {
    setScale(0.5f);
    if (engine::Sprite* path =
            OverlayContainer::addPicture(this, "fingerPath.png", width / 2, kPathY, "GameTips")) {
        path->setScale(kPathScale);
    }
    const engine::Vec2 left(width / 2 - kSwingHalfWidth, kSwingY);
    const engine::Vec2 right(width / 2 + kSwingHalfWidth, kSwingY);
    const engine::Vec2 top(width / 2, kSwingTopY);
    if (engine::Sprite* finger =
            OverlayContainer::addPicture(this, "finger.png", left.x, left.y, "GameTips")) {
        finger->setRotation(kFingerRotation);
        engine::Sequence* swing =
            engine::Sequence::create(engine::BezierTo::create(kSwingSeconds, {right, left, top}),
                                     engine::BezierTo::create(kSwingSeconds, {left, right, top}));
        finger->runAction(engine::Repeat::create(swing, kSwings));
    }
    closeAfter(SUPER_CANNON_SECONDS);
}

void GameTips::closeAfter(float seconds) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { OverlayContainer::removeWithContainer(this); })));
}
