#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an interval action with its time bent by a curve: update(t) hands the inner action
// update(easeTime(t)). Its duration is the inner action's. A new easing is a subclass that
// gives easeTime(), create(), clone() and reverse().
class ActionEase : public ActionInterval {
public:
    // False (and a log line) when the action is missing or runs forever.
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    ActionInterval* getInnerAction() const { return _inner.get(); }
    // The curve: 0 at 0 and 1 at 1.
    virtual float easeTime(float t) const = 0;

protected:
    // create() of every easing: makes an `Ease` around `action`.
    template <typename Ease>
    static Ease* createEase(ActionInterval* action) {
        auto* ease = new Ease;
        return finishCreate(ease, ease->initWithAction(action));
    }
    // reverse() of every easing: the mirrored curve `Ease` around the inner reverse.
    template <typename Ease>
    Ease* reverseAs() const {
        ActionInterval* back = _inner->reverse();
        return back ? createEase<Ease>(back) : nullptr;
    }

    RefPtr<ActionInterval> _inner;
    bool _innerRunning = false;  // started and not stopped
};

// Starts slowly: 1 − cos(t·π/2).
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    // Sine out around the reverse.
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
};

// Ends slowly: sin(t·π/2).
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    // Sine in around the reverse.
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
};

// Starts very slowly: 2^(10(t − 1)), and exactly 0 at 0.
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    EaseExponentialIn* clone() const override;
    // Exponential out around the reverse.
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
};

// Ends very slowly: 1 − 2^(−10t), and exactly 1 at 1.
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    EaseExponentialOut* clone() const override;
    // Exponential in around the reverse.
    ActionEase* reverse() const override;
    float easeTime(float t) const override;
};

}  // namespace engine
