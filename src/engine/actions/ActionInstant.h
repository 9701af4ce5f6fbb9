#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// An action that happens at once: its first step (or, inside a sequence, the moment the
// sequence reaches it) applies it, and it is done. Its duration is 0.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    // Applies the action (update(1)) the first time only.
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    bool _done = false;  // the step has run since the last start
};

// Calls a function: any callable without arguments, or one that takes the target node
// (lambdas, std::function, std::bind results, plain functions).
class CallFunc : public ActionInstant {
public:
    template <typename F>
    requires std::is_invocable_v<F&> || std::is_invocable_v<F&, Node*>
    static CallFunc* create(F&& function) {
        auto* action = new CallFunc;
        return finishCreate(action,
                            action->initWithFunction(withTarget(std::forward<F>(function))));
    }
    // False (and a log line) for an empty function.
    bool initWithFunction(std::function<void(Node*)> function);

    // The call-back may remove the target, stop this action or run new ones.
    void update(float t) override;
    CallFunc* clone() const override;
    // A call in a reversed sequence is still the same call.
    CallFunc* reverse() const override;

protected:
    template <typename F>
    static std::function<void(Node*)> withTarget(F&& function) {
        if constexpr (std::is_invocable_v<F&, Node*>) {
            return std::function<void(Node*)>(std::forward<F>(function));
        } else {
            std::function<void()> call(std::forward<F>(function));
            if (!call) {
                return {};
            }
            return [call = std::move(call)](Node*) { call(); };
        }
    }

    std::function<void(Node*)> _function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
};

// Removes the target from its parent; with clean-up (the default) its timers and actions
// stop too. The node stays alive until the end of the frame.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;
    ActionInstant* reverse() const override { return noReverse("RemoveSelf"); }

protected:
    bool _cleanup = true;
};

// Puts the target at a position (in its parent's coordinates).
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool initWithPosition(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;
    ActionInstant* reverse() const override { return noReverse("Place"); }

protected:
    Vec2 _position;
};

// Mirrors a sprite's picture horizontally (or un-mirrors it). A target that is not a
// sprite is left as it is.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    bool initWithFlipX(bool flipped);
    void update(float t) override;
    FlipX* clone() const override;
    FlipX* reverse() const override;

protected:
    bool _flipped = false;
};

}  // namespace engine
