#pragma once

#include "engine/scene/Sprite.h"

// A prop that shows itself on the sea. It has no picture of its own; a prop draws through
// the sprites it adds to the play scene.
class Prop : public engine::Sprite {
public:
    static Prop* create();

protected:
    Prop() = default;
};
