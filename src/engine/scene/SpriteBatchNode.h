#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A plain node that groups sprites of one texture. The renderer already joins consecutive
// quads on one texture, so the batch node only names that texture: a child on another
// texture still draws, at the cost of a batch break.
class SpriteBatchNode : public Node {
public:
    // capacity is a hint of how many children to expect.
    static SpriteBatchNode* create(const std::string& filename, size_t capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = 29);
    bool initWithTexture(Texture2D* texture, size_t capacity);

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> _texture;
};

}  // namespace engine
