#include "dialogs/OverlayContainer.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {
// Marks the containers made here, so a removal never takes away a node of the caller's.
constexpr const char* kContainerName = "OverlayContainer";
}  // namespace

namespace OverlayContainer {

engine::Node* wrap(engine::Node* overlay) {
    if (!overlay) {
        return nullptr;
    }
    engine::Node* container = engine::Node::create();
    container->setName(kContainerName);
    container->addChild(overlay);
    return container;
}

void removeWithContainer(engine::Node* overlay) {
    if (!overlay) {
        return;
    }
    // Both may go with the removals below; keep them until the end.
    engine::RefPtr<engine::Node> keep = overlay;
    engine::RefPtr<engine::Node> container = overlay->getParent();
    overlay->removeAllChildren();
    overlay->removeFromParent();
    if (container && container->getName() == kContainerName && container->getChildren().empty()) {
        container->removeFromParent();
    }
}

engine::Sprite* addPicture(engine::Node* parent, const char* frame, float x, float y,
                           const char* owner) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        engine::log("%s: no sprite frame %s; it shows without it", owner, frame);
        return nullptr;
    }
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

}  // namespace OverlayContainer
