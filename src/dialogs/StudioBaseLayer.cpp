/*
 * Shows a dialog layer over a black veil and slides it in and out. init() adds the veil under
 * kVeilTag; when animated, it also lifts the layer by half a window and runs the drop-in, whose
 * last calls darken the veil. The touch handler closeLayer() plays the way out once and ends in
 * closeCallBack(), while closeLayer() without arguments removes the dialog with no motion.
 */
#include "dialogs/StudioBaseLayer.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"

bool StudioBaseLayer::init(int veilOpacity, bool animated, bool modal) {
    if (!Layer::init()) {
        return false;
    }
    _veilOpacity = std::clamp(veilOpacity, 0, 255);
    _modal = modal;
    setTouchEnabled(true);
    setSwallowsTouches(true);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // An animated dialog starts with a clear veil, which the calls at the end of fadeInLayer()
    // bring up to _veilOpacity.
    const uint8_t startOpacity = animated ? 0 : static_cast<uint8_t>(_veilOpacity);
    engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, startOpacity),
                                                          window.width, window.height);
    if (veil) {
        addChild(veil, 0, kVeilTag);
    }
    if (animated) {
        setPosition(0, window.height / 2);
        fadeInLayer();
    }
    return true;
}

bool StudioBaseLayer::onTouchBegan(engine::Touch*) {
    return _modal;
}

void StudioBaseLayer::fadeInLayer() {
    const float height = engine::Director::getInstance()->getWinSize().height;
    // The moves are relative and add up to the lift made in init(): with a window 640 high the
    // layer goes from 320 down by 470 to -150, then up by 150 to 0.
    runAction(engine::Sequence::create(
        engine::MoveBy::create(kDropSeconds, engine::Vec2(0, -(height / 2 + kBounceDepth))),
        engine::MoveBy::create(kBounceSeconds, engine::Vec2(0, kBounceDepth)),
        engine::CallFunc::create([this] { setVeilOpacity(veilStep(8)); }),
        engine::CallFunc::create([this] { setVeilOpacity(veilStep(4)); }),
        engine::CallFunc::create([this] { setVeilOpacity(veilStep(2)); }),
        engine::CallFunc::create([this] { setVeilOpacity(veilStep(1)); })));
}

void StudioBaseLayer::closeLayer(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED || _closing) {
        return;
    }
    // Stays set, so a second ENDED during the close cannot start the sequence again.
    _closing = true;
    // A close during the drop-in takes over from it.
    stopAllActions();
    removeChildByTag(kVeilTag);
    const float height = engine::Director::getInstance()->getWinSize().height;
    runAction(engine::Sequence::create(
        engine::MoveBy::create(kBounceSeconds, engine::Vec2(0, -kBounceDepth)),
        engine::MoveBy::create(kDropSeconds, engine::Vec2(0, height / 2 + kBounceDepth)),
        engine::CallFunc::create([this] { closeCallBack(); })));
}

void StudioBaseLayer::closeLayer() {
    removeFromParent();
}

void StudioBaseLayer::closeCallBack() {
    removeAllChildren();
    removeFromParent();
}

engine::LayerColor* StudioBaseLayer::getVeil() const {
    return dynamic_cast<engine::LayerColor*>(getChildByTag(kVeilTag));
}

// Whole-number division: an opacity of 180 gives 22, 45, 90 and 180 for the divisors 8, 4, 2 and
// 1.
uint8_t StudioBaseLayer::veilStep(int divisor) const {
    return static_cast<uint8_t>(_veilOpacity / divisor);
}

void StudioBaseLayer::setVeilOpacity(uint8_t opacity) {
    if (engine::LayerColor* veil = getVeil()) {
        veil->setOpacity(opacity);
    }
}
