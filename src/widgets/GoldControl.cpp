#include "widgets/GoldControl.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

GoldControl* GoldControl::create() {
    auto* control = new GoldControl;
    if (control->init()) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

bool GoldControl::init() {
    return initWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("nub_X.png"));
}
