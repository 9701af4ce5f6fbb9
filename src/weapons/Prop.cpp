#include "weapons/Prop.h"

#include "engine/scene/SpriteFrame.h"

Prop* Prop::create() {
    auto* prop = new Prop;
    if (prop->init()) {
        prop->autorelease();
        return prop;
    }
    delete prop;
    return nullptr;
}
