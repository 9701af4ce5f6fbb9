/*
 * Makes a Prop and hands finishCreate() the result of its init().
 */
#include "weapons/Prop.h"

#include "engine/base/Create.h"
#include "engine/scene/SpriteFrame.h"

Prop* Prop::create() {
    auto* prop = new Prop;
    return engine::finishCreate(prop, prop->init());
}
