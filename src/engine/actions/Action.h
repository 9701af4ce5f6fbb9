#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// A change of a node over time, stepped by the action manager once per frame.
// The manager calls startWithTarget() once, then step(dt) every frame until isDone(),
// then stop(). update(t) applies the state at fraction t (0..1) of the action.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float t);
    // A fresh copy that has not run.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or nullptr where that has no meaning.
    virtual Action* reverse() const { return nullptr; }

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;
};

}  // namespace engine
