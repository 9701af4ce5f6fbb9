#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Create.h"
#include "engine/io/TextureCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity) {
    // A missing file still gives a working node: its children draw with their own textures.
    return createWithTexture(TextureCache::getInstance()->addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* node = new SpriteBatchNode;
    return finishCreate(node, node->initWithTexture(texture, capacity));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init()) {
        return false;
    }
    _texture = texture;
    _children.reserve(capacity);
    return true;
}

}  // namespace engine
