#pragma once

#include <cstddef>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

// A change of a node over time, stepped by the action manager once per frame.
//
// The manager calls startWithTarget() once, then step(dt) every frame until isDone(),
// then stop(). update(t) applies the state at fraction t (0..1) of the action; the
// composite actions (sequence, spawn, repeat, easing) drive their inner actions through
// startWithTarget(), update(t) and stop() alone, never through step().
//
// stop() is called exactly once for every start: when the action finishes, or when it is
// removed early (stopAction, stopAllActions, the node's clean-up). A target of nullptr
// after stop() is how an action knows it was stopped from inside one of its own
// call-backs.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // dt in seconds since the previous step.
    virtual void step(float dt);
    virtual void update(float t);
    // A fresh copy that has not run.
    virtual Action* clone() const = 0;
    // The action that undoes this one, or nullptr where that has no meaning.
    virtual Action* reverse() const { return nullptr; }

    // The node being changed; nullptr while the action is not running.
    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    // The node the action was last started on (kept after stop()).
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    // What reverse() returns where it has no meaning: nullptr, after a log line naming the
    // action.
    static std::nullptr_t noReverse(const char* action);

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a duration in seconds: instant actions (0) and interval actions.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float _duration = 0;  // seconds
};

}  // namespace engine
