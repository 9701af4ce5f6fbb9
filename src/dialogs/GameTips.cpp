/*
 * Shows short hints that build themselves on entering the scene and remove themselves with their
 * container. The kind is stored at creation, and the first onEnter() passes it to
 * fillUIElements(), which picks the pictures or the text band to build. Formation hints and
 * notices close when their pulses end, while the cannon guide and unknown kinds close after a
 * fixed delay. The notice's text must be set before the layer enters, since its label is made only
 * then.
 */
#include "dialogs/GameTips.h"

#include <algorithm>

#include "dialogs/OverlayContainer.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

// The formation announcement: four pulses of 0.9 s.
constexpr int kPulses = 4;
// One pulse takes 0.2 + 0.5 + 0.2 = 0.9 s, and four take 3.6 s. kFishMatrixSeconds and
// kNoticeSeconds state that total but do not drive it, so a change here has to be carried over to
// them.
constexpr float kPulseGrowSeconds = 0.2f;
constexpr float kPulseHoldSeconds = 0.5f;
constexpr float kPulseScale = 1.1f;

// A notice: a line on a band at 0.62 of the height.
constexpr float kNoticeFontSize = 26;
constexpr float kNoticePadding = 24;
constexpr float kNoticeY = 0.62f;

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

engine::Node* GameTips::noticeScene(const std::string& text) {
    GameTips* tips = create(TIPS_NOTICE);
    if (tips) {
        tips->_text = text;
    }
    return OverlayContainer::wrap(tips);
}

GameTips* GameTips::create(int kind) {
    auto* tips = new GameTips;
    return engine::finishCreate(tips, tips->initWithKind(kind));
}

// The kind is not checked here; an unknown one is logged and closed by fillUIElements().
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
    // Without this flag a re-entry would add the pictures again and start a second closing action.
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
        case TIPS_NOTICE:
            showNotice(visible.width, visible.height);
            break;
        default:
            engine::log("GameTips::fillUIElements error,%d", _kind);
            // An unknown kind has nothing to show, but its container still has to go.
            closeAfter(kUnknownKindSeconds);
            break;
    }
}

void GameTips::showFishMatrix(float width, float height) {
    // Half size is only the starting point: the first pulse grows from 0.5 to 1.1, the later ones
    // from 1.0 to 1.1.
    setScale(0.5f);
    OverlayContainer::addPicture(this, "fishmatrix_title.png", width / 2, 0.6f * height,
                                 "GameTips");
    OverlayContainer::addPicture(this, "fishmatrix_tips.png", width / 2, 0.4f * height, "GameTips");
    pulseAndClose();
}

void GameTips::showNotice(float width, float height) {
    setScale(0.5f);
    engine::Label* label = engine::Label::create(_text, "chinese", kNoticeFontSize);
    if (label) {
        const engine::Size size = label->getContentSize();
        // The band leaves at least 20 free on either side. On a 960 wide screen a 300 wide line
        // gets 300 + 48 = 348, and a 900 wide one is held to 920 instead of 948.
        const float bandWidth = std::min(width - 40, size.width + 2 * kNoticePadding);
        const float bandHeight = size.height + kNoticePadding;
        auto* band =
            engine::LayerColor::create(engine::Color4B(8, 40, 90, 220), bandWidth, bandHeight);
        // Centres the band by its lower left corner: with a width of 960 and a band of 348, x is
        // 306.
        band->setPosition((width - bandWidth) / 2, kNoticeY * height - bandHeight / 2);
        label->setTextColor(engine::Color4B(255, 240, 160, 255));
        label->setPosition(bandWidth / 2, bandHeight / 2);
        band->addChild(label);
        addChild(band);
    }
    // Runs even when no label could be made, so the empty notice is removed as well.
    pulseAndClose();
}

void GameTips::pulseAndClose() {
    engine::Sequence* pulse =
        engine::Sequence::create(engine::ScaleTo::create(kPulseGrowSeconds, kPulseScale),
                                 engine::DelayTime::create(kPulseHoldSeconds),
                                 engine::ScaleTo::create(kPulseGrowSeconds, 1.0f));
    // The removal stands outside the Repeat, so it runs once, after the last pulse.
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
    // At a width of 960 the swing runs between x = 100 and x = 860.
    const engine::Vec2 left(width / 2 - kSwingHalfWidth, kSwingY);
    const engine::Vec2 right(width / 2 + kSwingHalfWidth, kSwingY);
    const engine::Vec2 top(width / 2, kSwingTopY);
    if (engine::Sprite* finger =
            OverlayContainer::addPicture(this, "finger.png", left.x, left.y, "GameTips")) {
        finger->setRotation(kFingerRotation);
        // The second arc ends where the first began, so the repeats join without a jump. Three
        // swings of 2 x 0.8 s take 4.8 s, and the finger then rests at the left until the guide
        // closes at 6.1 s.
        engine::Sequence* swing =
            engine::Sequence::create(engine::BezierTo::create(kSwingSeconds, {right, left, top}),
                                     engine::BezierTo::create(kSwingSeconds, {left, right, top}));
        finger->runAction(engine::Repeat::create(swing, kSwings));
    }
    // Timed on the layer, not on the finger, so the guide also closes when a picture is missing.
    closeAfter(kSuperCannonSeconds);
}

void GameTips::closeAfter(float seconds) {
    runAction(engine::Sequence::create(
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([this] { OverlayContainer::removeWithContainer(this); })));
}
