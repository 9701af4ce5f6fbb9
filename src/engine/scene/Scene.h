#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the Director runs; it covers the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
