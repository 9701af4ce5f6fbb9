#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace engine {

// An action that runs over a duration. Each step adds the frame's seconds to the elapsed
// time and applies update(elapsed / duration); the step that reaches the duration applies
// update(1) exactly and the action is done. The first step already counts its frame, so a
// 1 s action at 60 frames a second ends on its 60th step. A zero-length action finishes in
// its first step with update(1).
//
// Game actions derive from this class (or from MoveBy, BezierBy, BezierTo) and override
// update(t). Inside a sequence, spawn, repeat or ease only update(t) is called, so update
// works from t alone (the time into the action is t × duration); _elapsed is kept by
// step() for an action that runs on its own.
class ActionInterval : public FiniteTimeAction {
public:
    // duration in seconds; a negative, infinite or NaN duration is logged and taken as 0.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float dt) override;
    // Seconds stepped since the start.
    float getElapsed() const { return static_cast<float>(_elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    // True when `time` has reached `end` (both in seconds), allowing for the rounding of
    // summed frame steps: a 0.3 s action stepped by 0.1 s ends on the third step.
    static bool hasReached(double time, double end) {
        // A few microseconds: far below a frame, far above the rounding of float steps.
        return time >= end - (1e-5 + 1e-6 * std::fabs(end));
    }

    double _elapsed = 0;  // seconds since the start; kept by step() only
    bool _done = false;   // step() has reached the duration
};

// The base of the stackable moves (MoveBy, BezierBy, JumpBy and the moves to a point built
// on them). On every update a stackable move first takes in whatever other actions (or
// code) did to the target's position since its previous update, so two moves at once add
// up and a move goes on from wherever the target was put.
class StackableMove : public ActionInterval {
public:
    void startWithTarget(Node* target) override;

protected:
    // Puts the target at _startPosition + offset, after shifting the start by any move
    // made by others since the previous update.
    void placeAt(const Vec2& offset);
    // For the last update of a move to a point: exactly on `end` (start + (end − start)
    // may round off by a bit) unless another move stacked on it.
    void landOn(const Vec2& end);

    Vec2 _startPosition;     // where the move began, shifted by every outside move since
    Vec2 _previousPosition;  // where the previous update put the target
    bool _shifted = false;   // an outside move has been taken in since the start
};

// Moves the target by a vector over the duration; stackable.
class MoveBy : public StackableMove {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    // Puts the target at _startPosition + _positionDelta × t.
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _positionDelta;  // the whole move
};

// Moves the target to a position (in its parent's coordinates): a MoveBy whose vector is
// fixed when it starts. It ends exactly on the position unless another move stacked on it.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;
    MoveBy* reverse() const override;

protected:
    Vec2 _endPosition;
};

// A cubic bezier curve: the end point and two control points.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves the target along a cubic bezier curve whose points are relative to where the
// target is when the action starts: B(t) = 3(1−t)²t·P1 + 3(1−t)t²·P2 + t³·P3 added to the
// start. Stackable.
class BezierBy : public StackableMove {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve, run backwards from its end.
    BezierBy* reverse() const override;

    // The point of `config` at t, relative to the curve's start.
    static Vec2 pointAt(const BezierConfig& config, float t);

protected:
    BezierConfig _config;  // relative to the start
};

// Moves the target along a cubic bezier curve given in its parent's coordinates; the curve
// starts wherever the target is when the action starts. It ends exactly on the end point
// unless another move stacked on it.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override;
    BezierBy* reverse() const override;

protected:
    BezierConfig _toConfig;  // absolute, as given
};

// Moves the target by a vector in `jumps` hops of `height`: at fraction t, with
// f = t × jumps mod 1, the offset from the start is
// (dx·t, height·4·f·(1−f) + dy·t). Stackable.
class JumpBy : public StackableMove {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    // A negative number of jumps is logged and taken as 0 (a straight move).
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);

    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
};

// Jumps to a position (in the parent's coordinates); the vector is fixed at the start.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool initWithDuration(float duration, const Vec2& position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpTo* clone() const override;
    JumpBy* reverse() const override;

protected:
    Vec2 _endPosition;
};

// Turns the target to a rotation (degrees, clockwise) the short way round: never more
// than 180° either way. It ends with getRotation() equal to the given angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

protected:
    float _dstAngle = 0;   // degrees
    float _diffAngle = 0;  // degrees, -180..180: the turn chosen at the start
};

// Turns the target by an angle (degrees, clockwise; any size, 720 is two turns).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    bool initWithDuration(float duration, float deltaAngle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float _deltaAngle = 0;  // degrees
    float _startAngle = 0;  // degrees
};

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    // Ends exactly on the end scale.
    void update(float t) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    float _startScaleX = 1;
    float _startScaleY = 1;
    float _endScaleX = 1;
    float _endScaleY = 1;
};

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool initWithDuration(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Divides by the factors; nullptr (and a log line) for a factor of 0.
    ScaleBy* reverse() const override;

protected:
    float _factorX = 1;
    float _factorY = 1;
};

// Changes the target's opacity (0..255) to a value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;  // taken at the start
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to nothing.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Changes the target's colour (its tint) to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

protected:
    Color3B _to;
    Color3B _from;  // taken at the start
};

// Changes the target's colour by the deltas (each -255..255); every channel stays in
// 0..255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    int16_t _delta[3] = {0, 0, 0};
    Color3B _from;  // taken at the start
};

// Hides and shows the target `times` times over the duration (hidden for the first half of
// every blink); it leaves the target as visible as it found it.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    // A number of blinks below 1 is logged and taken as 1.
    bool initWithDuration(float duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;
    Blink* reverse() const override;

protected:
    int _times = 1;
    bool _originalVisible = true;  // restored at the end and on stop
};

// Waits; a sequence's pause.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

namespace detail {
// Any list of actions (raw pointers, RefPtrs) as raw pointers, for the list factories.
template <std::ranges::input_range Actions>
std::vector<FiniteTimeAction*> rawActions(const Actions& actions) {
    std::vector<FiniteTimeAction*> raw;
    for (const auto& action : actions) {
        raw.push_back(action);
    }
    return raw;
}
template <typename Actions>
concept ActionList = std::ranges::input_range<Actions> &&
    std::convertible_to<std::ranges::range_reference_t<const Actions&>, FiniteTimeAction*>;
template <typename... Actions>
concept ActionPointers = sizeof...(Actions) > 0 &&
                         (std::convertible_to<Actions, FiniteTimeAction*> && ...) &&
                         (!std::same_as<Actions, std::nullptr_t> && ...);
}  // namespace detail

// Runs actions one after another; each starts when the one before it ends. Its duration is
// the sum of theirs. However long a frame step is, every action in it starts, reaches
// update(1) and stops, exactly once and in order: the instant actions among them all run.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c): no nullptr terminator.
    template <typename... Actions>
    requires detail::ActionPointers<Actions...>
    static Sequence* create(Actions... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{actions...});
    }
    template <typename Actions>
    requires detail::ActionList<Actions>
    static Sequence* createWithActions(const Actions& actions) {
        auto* sequence = new Sequence;
        return finishCreate(sequence, sequence->initWithActions(detail::rawActions(actions)));
    }
    // False (and a log line) when an action is missing or runs forever. An empty list makes
    // a sequence that does nothing.
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reverses in the opposite order; nullptr when one of them has none.
    Sequence* reverse() const override;

protected:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double start;  // seconds from the sequence's start
        double end;
    };
    std::vector<Part> _parts;
    size_t _current = 0;           // the part running now; size() once all have ended
    bool _currentRunning = false;  // _current has been started and not stopped
};

// Runs actions at the same time; its duration is the longest of theirs. Each one is
// stopped when its own part is over.
class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c): no nullptr terminator.
    template <typename... Actions>
    requires detail::ActionPointers<Actions...>
    static Spawn* create(Actions... actions) {
        return createWithActions(std::vector<FiniteTimeAction*>{actions...});
    }
    template <typename Actions>
    requires detail::ActionList<Actions>
    static Spawn* createWithActions(const Actions& actions) {
        auto* spawn = new Spawn;
        return finishCreate(spawn, spawn->initWithActions(detail::rawActions(actions)));
    }
    // False (and a log line) when an action is missing or runs forever.
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The reverses, each timed to end with the spawn (a shorter part waits first); nullptr
    // when one of them has none.
    Spawn* reverse() const override;

protected:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished;  // its part is over and it was stopped
    };
    std::vector<Part> _parts;
};

// Runs an action `times` times in a row; every round starts it afresh from its own start
// (so a move by repeats from where the last round ended) and ends it with update(1).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    // False (and a log line) when the action is missing or runs forever.
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    unsigned int getTimes() const { return _times; }

protected:
    RefPtr<FiniteTimeAction> _inner;
    unsigned int _times = 1;
    unsigned int _completed = 0;  // rounds finished since the start
    bool _innerRunning = false;   // the current round has been started and not stopped
};

// Runs an action over and over until it is stopped. The time of a round that overruns a
// frame carries into the next round, so a repeated sequence keeps its phase however long it
// runs. A zero-length action runs once per frame. It never finishes; it cannot be part of a
// sequence, spawn or repeat.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    // False (and a log line) when the action is missing or itself runs forever.
    bool initWithAction(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return false; }
    void step(float dt) override;
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    RefPtr<FiniteTimeAction> _inner;
    double _roundElapsed = 0;    // seconds into the current round
    bool _innerRunning = false;  // the current round has been started and not stopped
};

}  // namespace engine
