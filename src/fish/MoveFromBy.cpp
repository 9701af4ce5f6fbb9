#include "fish/MoveFromBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

MoveFromBy* MoveFromBy::create(float duration, const engine::Vec2& from,
                               const engine::Vec2& delta) {
    auto* action = new MoveFromBy;
    return engine::finishCreate(action, action->initWithDuration(duration, from, delta));
}

bool MoveFromBy::initWithDuration(float duration, const engine::Vec2& from,
                                  const engine::Vec2& delta) {
    _from = from;
    _started = false;
    return MoveBy::initWithDuration(duration, delta);
}

void MoveFromBy::update(float t) {
    if (!_started && _target) {
        // The move stacks: it takes this jump in as an outside move and goes on from here.
        _target->setPosition(_from);
        _started = true;
    }
    MoveBy::update(t);
}

MoveFromBy* MoveFromBy::clone() const {
    return create(_duration, _from, _positionDelta);
}
