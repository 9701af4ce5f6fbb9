/*
 * Builds a sprite from a frame looked up by name in the shared cache, so its atlas should be
 * loaded before create.
 */
#include "widgets/GoldControl.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

GoldControl* GoldControl::create() {
    auto* control = new GoldControl;
    return engine::finishCreate(control, control->init());
}

bool GoldControl::init() {
    return initWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("nub_X.png"));
}
