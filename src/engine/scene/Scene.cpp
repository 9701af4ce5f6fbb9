/*
 * Builds a scene node as large as the Director's visible size at that moment, with a middle anchor
 * that is ignored when the node is positioned.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene;
    return finishCreate(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::kAnchorMiddle);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
