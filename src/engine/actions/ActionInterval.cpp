/*
 * Turns elapsed seconds into a fraction from 0 to 1 and applies it to a node's position, rotation,
 * scale, opacity, colour or visibility, or to other actions. Simple actions read the node's state
 * in startWithTarget() and work out each value from that start, so frame steps do not pile up
 * errors. Sequence, Spawn, Repeat and RepeatForever drive their inner actions by start, update and
 * stop; after an update that may run a call-back they check whether they were stopped themselves.
 * Clones and reverses are built from the stored settings, not from the progress of a run.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A repeat forever of a very short action runs at most this many rounds in one step; the
// rest of the step only moves its phase on.
constexpr int kMaxRoundsPerStep = 1000;

// Runs an inner action (starting it first if needed) to update(1) and stops it. Returns
// false when a call-back in there stopped the outer action, which has stopped the inner
// one too: then nothing more may run in this update.
bool finishInner(FiniteTimeAction* inner, bool& running, const Action& outer) {
    // A part that the time jumped over, or an instant one, has not started yet; starting it here
    // still gives it its full effect.
    if (!running) {
        inner->startWithTarget(outer.getTarget());
        running = true;
    }
    inner->update(1);
    // running refers to the outer action's own field, which its stop() clears. Testing it besides
    // the target also catches an outer action that was stopped and started again within the
    // call-back: it has a target, but this inner action is no longer running.
    if (!outer.getTarget() || !running) {
        return false;
    }
    // Cleared before stop(), so that a stop of the outer action from in there does not stop the
    // inner one a second time.
    running = false;
    inner->stop();
    return true;
}

// Starts the inner action on first use only; the flag tells the owner's stop() that there is
// something to stop.
void ensureStarted(FiniteTimeAction* inner, bool& running, Node* target) {
    if (!running) {
        inner->startWithTarget(target);
        running = true;
    }
}

// Whether an action can be part of a composite one; logs why not.
bool isUsablePart(const FiniteTimeAction* action, const char* composite) {
    if (!action) {
        log("%s: one of its actions is missing (nullptr); the %s is not made", composite,
            composite);
        return false;
    }
    // An infinite length would leave the composite with no usable total to take fractions of.
    // RepeatForever has such a length, so it is refused here, even inside another RepeatForever.
    if (!std::isfinite(action->getDuration())) {
        log("%s: an action that runs forever cannot be part of it; the %s is not made", composite,
            composite);
        return false;
    }
    return true;
}

// Clones of the actions of a sequence's or spawn's parts.
template <typename Parts>
std::vector<FiniteTimeAction*> clonesOf(const Parts& parts) {
    // Kept in the order of the parts, so a cloned sequence gets the same timetable.
    std::vector<FiniteTimeAction*> clones;
    clones.reserve(parts.size());
    for (const auto& part : parts) {
        clones.push_back(part.action->clone());
    }
    return clones;
}

}  // namespace

// --- ActionInterval ---

bool ActionInterval::initWithDuration(float duration) {
    // A negative, infinite or NaN duration does not fail the action: it becomes 0 and the result
    // is still true. RepeatForever has to set its infinite duration without this method.
    if (!std::isfinite(duration) || duration < 0) {
        log("ActionInterval: a duration of %g s is not a time; the action takes 0 s",
            static_cast<double>(duration));
        duration = 0;
    }
    _duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Resetting the clock and the flag lets a finished action run again from the beginning.
    _elapsed = 0;
    _done = false;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    if (hasReached(_elapsed, _duration)) {
        // Set before update(1), since a call-back in there may start the action again and that
        // must not be overwritten. Passing exactly 1 also hides any overshoot: 0.35 s into a 0.3 s
        // action gives 1, not 1.17.
        _done = true;
        update(1);
        return;
    }
    update(static_cast<float>(std::max(0.0, _elapsed / _duration)));
}

// --- StackableMove ---

void StackableMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        // Both positions start out equal, so the first placeAt() sees no foreign movement unless
        // something moves the node in between.
        _startPosition = _previousPosition = target->getPosition();
    }
    _shifted = false;
}

void StackableMove::placeAt(const Vec2& offset) {
    if (!_target) {
        return;
    }
    const Vec2 current = _target->getPosition();
    // A difference from the last placed position means that something else moved the node, and the
    // start moves along with it. If this action left the node at (10, 0) and another one brought
    // it to (10, 5), the start shifts by (0, 5), and an offset that would have led to (20, 0) now
    // leads to (20, 5). This is how several moves can run on one node together.
    if (current != _previousPosition) {
        _startPosition += current - _previousPosition;
        _shifted = true;
    }
    const Vec2 next = _startPosition + offset;
    _target->setPosition(next);
    // Remembered so that the next call can tell its own placement from a foreign one.
    _previousPosition = next;
}

void StackableMove::landOn(const Vec2& end) {
    // Start plus (end minus start) can miss the end by a rounding error, so the end is set
    // directly. After a foreign shift this is skipped, as it would wipe out the other movement.
    if (_target && !_shifted) {
        _target->setPosition(end);
        _previousPosition = end;
    }
}

// --- MoveBy, MoveTo ---

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy;
    return finishCreate(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    _positionDelta = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::update(float t) {
    // The offset is taken from the start, not from the last frame: a delta of (100, 0) at t = 0.25
    // puts the node 25 to the right of its start.
    placeAt(_positionDelta * t);
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(_duration, _positionDelta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(_duration, -_positionDelta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo;
    return finishCreate(action, action->initWithDuration(duration, position));
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    _endPosition = position;
    // The delta is not known until there is a target, so zero stands in until startWithTarget().
    return MoveBy::initWithDuration(duration, Vec2::kZero);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the _startPosition that the base call has just read. From (10, 0) to (110, 0) the
    // delta is (100, 0); a later start from elsewhere works out a new one.
    _positionDelta = _endPosition - _startPosition;
}

void MoveTo::update(float t) {
    // The base update comes first because it detects foreign shifts, which landOn() relies on.
    MoveBy::update(t);
    if (t >= 1) {
        landOn(_endPosition);
    }
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(_duration, _endPosition);
}

MoveBy* MoveTo::reverse() const {
    // The place the node came from is known only during a run, so there is no fixed way back to
    // build.
    return noReverse("MoveTo");
}

// --- BezierBy, BezierTo ---

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy;
    return finishCreate(action, action->initWithDuration(duration, config));
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config) {
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

Vec2 BezierBy::pointAt(const BezierConfig& config, float t) {
    const float u = 1 - t;
    // A cubic Bezier curve relative to the start; the start point is (0, 0), so its u³ term drops
    // out. At t = 0.5 both control points weigh 0.375 and the end 0.125; at t = 1 only the end is
    // left, with weight 1.
    return config.controlPoint_1 * (3 * u * u * t) + config.controlPoint_2 * (3 * u * t * t) +
           config.endPosition * (t * t * t);
}

void BezierBy::update(float t) {
    placeAt(pointAt(_config, t));
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const {
    // The same points taken from the end: relative to the end they are P2, P1 and the start.
    BezierConfig reversed;
    // With the end at (100, 0) and control points (20, 50) and (80, 50), the way back ends at
    // (-100, 0) and has the control points (-20, 50) and (-80, 50).
    reversed.endPosition = -_config.endPosition;
    reversed.controlPoint_1 = _config.controlPoint_2 - _config.endPosition;
    reversed.controlPoint_2 = _config.controlPoint_1 - _config.endPosition;
    return BezierBy::create(_duration, reversed);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo;
    return finishCreate(action, action->initWithDuration(duration, config));
}

bool BezierTo::initWithDuration(float duration, const BezierConfig& config) {
    // The absolute points are kept apart because startWithTarget() overwrites _config with
    // relative ones; clone() and a later start need the originals.
    _toConfig = config;
    return BezierBy::initWithDuration(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // pointAt() expects points relative to the start, so all three are shifted by it.
    _config.endPosition = _toConfig.endPosition - _startPosition;
    _config.controlPoint_1 = _toConfig.controlPoint_1 - _startPosition;
    _config.controlPoint_2 = _toConfig.controlPoint_2 - _startPosition;
}

void BezierTo::update(float t) {
    BezierBy::update(t);
    if (t >= 1) {
        landOn(_toConfig.endPosition);
    }
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(_duration, _toConfig);
}

BezierBy* BezierTo::reverse() const {
    return noReverse("BezierTo");
}

// --- JumpBy, JumpTo ---

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy;
    return finishCreate(action, action->initWithDuration(duration, delta, height, jumps));
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps) {
    // Zero jumps is allowed and gives a straight line, because the phase in update() then stays 0.
    if (jumps < 0) {
        log("JumpBy: %d jumps is not a number of jumps; it moves straight", jumps);
        jumps = 0;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

void JumpBy::update(float t) {
    // f is the phase within the current jump, and 4f(1 - f) is a parabola that is 0 at both ends
    // and 1 in the middle. With 2 jumps, t = 0.25 gives f = 0.5 and the full height; t = 0.5 gives
    // f = 0, back on the line. At t = 1 the phase is 0 too, so the node lands.
    const float f = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    placeAt(Vec2(_delta.x * t, _height * 4 * f * (1 - f) + _delta.y * t));
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the delta is negated; the height keeps its sign, so the way back arcs to the same side.
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo;
    return finishCreate(action, action->initWithDuration(duration, position, height, jumps));
}

bool JumpTo::initWithDuration(float duration, const Vec2& position, float height, int jumps) {
    _endPosition = position;
    return JumpBy::initWithDuration(duration, Vec2::kZero, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The base start has read _startPosition, from which the way to the absolute end follows.
    _delta = _endPosition - _startPosition;
}

void JumpTo::update(float t) {
    JumpBy::update(t);
    if (t >= 1) {
        landOn(_endPosition);
    }
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(_duration, _endPosition, _height, _jumps);
}

JumpBy* JumpTo::reverse() const {
    return noReverse("JumpTo");
}

// --- RotateTo, RotateBy ---

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo;
    return finishCreate(action, action->initWithDuration(duration, angle));
}

bool RotateTo::initWithDuration(float duration, float angle) {
    _dstAngle = angle;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) {
        return;
    }
    // Picks the shorter way round. fmod keeps the difference between -360 and 360, and one turn is
    // added or taken off when it is over half a turn. From 350 to 10 the raw difference is -340,
    // which becomes 20, so the node turns 20 degrees forward.
    float diff = std::fmod(_dstAngle - target->getRotation(), 360.0f);
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    _diffAngle = diff;
}

void RotateTo::update(float t) {
    // Counted back from the end, so that the last update lands on the angle exactly; the
    // start is the same direction as the target's rotation at the start.
    if (_target) {
        // In that example the first value is 10 - 20 = -10, the same direction as 350, and the
        // last is exactly 10.
        _target->setRotation(_dstAngle - _diffAngle * (1 - t));
    }
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(_duration, _dstAngle);
}

RotateTo* RotateTo::reverse() const {
    return noReverse("RotateTo");
}

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy;
    return finishCreate(action, action->initWithDuration(duration, deltaAngle));
}

bool RotateBy::initWithDuration(float duration, float deltaAngle) {
    _deltaAngle = deltaAngle;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _startAngle = target->getRotation();
    }
}

void RotateBy::update(float t) {
    if (_target) {
        // The angle is not wrapped, so a delta of 720 makes two full turns.
        _target->setRotation(_startAngle + _deltaAngle * t);
    }
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(_duration, _deltaAngle);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(_duration, -_deltaAngle);
}

// --- ScaleTo, ScaleBy ---

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo;
    return finishCreate(action, action->initWithDuration(duration, scaleX, scaleY));
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _startScaleX = target->getScaleX();
        _startScaleY = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (!_target) {
        return;
    }
    // The end values are written directly, because the interpolation below may miss them by a
    // rounding error.
    if (t >= 1) {
        _target->setScale(_endScaleX, _endScaleY);
        return;
    }
    _target->setScale(_startScaleX + (_endScaleX - _startScaleX) * t,
                      _startScaleY + (_endScaleY - _startScaleY) * t);
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

ScaleTo* ScaleTo::reverse() const {
    return noReverse("ScaleTo");
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy;
    return finishCreate(action, action->initWithDuration(duration, factorX, factorY));
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    // The factors are kept apart from the end scale, which startWithTarget() overwrites; clone()
    // and reverse() need the factors.
    _factorX = factorX;
    _factorY = factorY;
    return ScaleTo::initWithDuration(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The passed-on factors are replaced by real end scales once the start is known: a node at 0.5
    // with a factor of 3 ends at 1.5. Must follow the base call, which reads the start scales.
    _endScaleX = _startScaleX * _factorX;
    _endScaleY = _startScaleY * _factorY;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(_duration, _factorX, _factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A scale of 0 has lost the old size, and 1 / 0 is no usable factor.
    if (_factorX == 0 || _factorY == 0) {
        return noReverse("ScaleBy by 0");
    }
    // The reciprocal undoes the scaling: a factor of 4 is reversed by 0.25.
    return ScaleBy::create(_duration, 1 / _factorX, 1 / _factorY);
}

// --- FadeTo, FadeIn, FadeOut ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo;
    return finishCreate(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    _toOpacity = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _fromOpacity = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    if (!_target) {
        return;
    }
    // Computed in float so that a fade downwards gets a negative difference. From 255 to 0 at t =
    // 0.5 this is 127.5, which lround turns into 128.
    const float opacity = _fromOpacity + (static_cast<float>(_toOpacity) - _fromOpacity) * t;
    // Held in range before the cast, which would otherwise wrap a value outside 0..255.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(opacity), 0L, 255L)));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(_duration, _toOpacity);
}

FadeTo* FadeTo::reverse() const {
    return noReverse("FadeTo");
}

// --- TintTo, TintBy ---

namespace {

// Rounded to the nearest level, held in 0..255 (one colour a frame for every tinted node:
// kept cheap).
uint8_t channelAt(uint8_t from, float delta, float t) {
    // A start of 200 with a delta of 100 would reach 300 and is held at 255. Adding 0.5 before the
    // cast, which cuts off the fraction, rounds to the nearest: 127.6 becomes 128.
    float level = std::clamp(from + delta * t, 0.0f, 255.0f);
    return static_cast<uint8_t>(level + 0.5f);
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = new TintTo;
    return finishCreate(action, action->initWithDuration(duration, Color3B{red, green, blue}));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    _to = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _from = target->getColor();
    }
}

void TintTo::update(float t) {
    if (_target) {
        // The differences are taken in float, so a channel going from 200 to 50 gets -150.
        _target->setColor({channelAt(_from.r, static_cast<float>(_to.r) - _from.r, t),
                           channelAt(_from.g, static_cast<float>(_to.g) - _from.g, t),
                           channelAt(_from.b, static_cast<float>(_to.b) - _from.b, t)});
    }
}

TintTo* TintTo::clone() const {
    return TintTo::create(_duration, _to.r, _to.g, _to.b);
}

TintTo* TintTo::reverse() const {
    return noReverse("TintTo");
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy;
    return finishCreate(action,
                        action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen,
                              int16_t deltaBlue) {
    // Signed and wider than a colour channel, so a tint can darken as well as brighten.
    _delta[0] = deltaRed;
    _delta[1] = deltaGreen;
    _delta[2] = deltaBlue;
    return ActionInterval::initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _from = target->getColor();
    }
}

void TintBy::update(float t) {
    if (_target) {
        // Reckoned from the starting colour at every update, so rounding and clamping in one frame
        // do not carry over into the next.
        _target->setColor({channelAt(_from.r, _delta[0], t), channelAt(_from.g, _delta[1], t),
                           channelAt(_from.b, _delta[2], t)});
    }
}

TintBy* TintBy::clone() const {
    return TintBy::create(_duration, _delta[0], _delta[1], _delta[2]);
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return TintBy::create(_duration, static_cast<int16_t>(-_delta[0]),
                          static_cast<int16_t>(-_delta[1]), static_cast<int16_t>(-_delta[2]));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    return finishCreate(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(_duration);
}

FadeTo* FadeIn::reverse() const {
    // Unlike a general FadeTo, this one has a fixed counterpart, so it can be reversed without
    // knowing the starting opacity.
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    return finishCreate(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(_duration);
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// --- Blink ---

Blink* Blink::create(float duration, int times) {
    auto* action = new Blink;
    return finishCreate(action, action->initWithDuration(duration, times));
}

bool Blink::initWithDuration(float duration, int times) {
    // At least one blink is needed, since update() divides by the number.
    if (times < 1) {
        log("Blink: %d blinks is not a number of blinks; it blinks once", times);
        times = 1;
    }
    _times = times;
    return ActionInterval::initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        _originalVisible = target->isVisible();
    }
}

void Blink::update(float t) {
    if (!_target) {
        return;
    }
    // Without this case the last update could leave the node hidden, as the phase at t = 1 is back
    // at a slice's start.
    if (t >= 1) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each slice is one blink, hidden in its first half and shown in its second. With 2 blinks a
    // slice is 0.5: the node is hidden up to t = 0.25, shown until 0.5, then hidden again.
    const float slice = 1.0f / static_cast<float>(_times);
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    // A blink stopped half-way could leave the node hidden, so the visibility from the start is
    // put back. This has to come before the base stop(), which clears _target.
    if (_target) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

Blink* Blink::clone() const {
    return Blink::create(_duration, _times);
}

Blink* Blink::reverse() const {
    return clone();
}

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    return finishCreate(action, action->initWithDuration(duration));
}

// Changes nothing; the duration alone matters, as it fills time inside a sequence.
void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(_duration);
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

// --- Sequence ---

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _parts.clear();
    _parts.reserve(actions.size());
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        // One unusable part refuses the whole sequence.
        if (!isUsablePart(action, "Sequence")) {
            return false;
        }
        const double start = total;
        total += action->getDuration();
        // Each part stores its place on the sequence's clock. Parts of 0.3 s, 0.2 s and 0 s get 0
        // to 0.3, 0.3 to 0.5, and 0.5 to 0.5; the total is the last end.
        _parts.push_back(Part{action, start, total});
    }
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No part is started here. Each starts when the time gets to it, so a MoveTo in second place
    // reads the position that the first part left behind.
    _current = 0;
    _currentRunning = false;
}

void Sequence::update(float t) {
    // The end is taken from t itself, because a time computed from rounded values might fall just
    // short of the last part's end.
    const bool toEnd = t >= 1;
    const double total = _parts.empty() ? 0 : _parts.back().end;
    const double time = std::max(0.0, static_cast<double>(t)) * total;
    // Every part the time has passed ends in turn, instant ones included; then the one the
    // time is in gets its fraction. The time never goes back before the current part.
    while (_current < _parts.size()) {
        const Part& part = _parts[_current];
        if (toEnd || hasReached(time, part.end)) {
            // After a false result the sequence has been stopped, perhaps even started anew, so
            // _current must not be moved on.
            if (!finishInner(part.action, _currentRunning, *this)) {
                return;
            }
            ++_current;
            // One update may finish several parts: after a long frame, or where call-backs follow
            // a move, they all run now and in order.
            continue;
        }
        ensureStarted(part.action, _currentRunning, _target);
        // A part without length has no fraction, and dividing by its length would be a division by
        // 0.
        if (part.end > part.start) {
            // The fraction within the part: at 0.4 s, a part from 0.3 s to 0.5 s is at 0.5.
            const double local = (time - part.start) / (part.end - part.start);
            part.action->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
        }
        return;
    }
}

void Sequence::stop() {
    // Only the current part can be running: those before it were stopped as they finished, and
    // later ones have not started.
    if (_currentRunning) {
        _currentRunning = false;
        _parts[_current].action->stop();
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return createWithActions(clonesOf(_parts));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_parts.size());
    // Both the order and each part are reversed; a single part without a reverse leaves the whole
    // sequence without one.
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it) {
        FiniteTimeAction* action = it->action->reverse();
        if (!action) {
            return nullptr;  // the action has said why
        }
        reversed.push_back(action);
    }
    return createWithActions(reversed);
}

// --- Spawn ---

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    _parts.clear();
    _parts.reserve(actions.size());
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!isUsablePart(action, "Spawn")) {
            return false;
        }
        _parts.push_back(Part{action, false});
        // The parts run side by side, so the longest one sets the length.
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : _parts) {
        part.finished = false;
        // Unlike in a sequence, all parts start together and read the target's state at the same
        // moment.
        part.action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    const bool toEnd = t >= 1;
    const double time = std::max(0.0, static_cast<double>(t)) * _duration;
    for (Part& part : _parts) {
        if (part.finished) {
            continue;
        }
        const double duration = part.action->getDuration();
        // A shorter part finishes early. With parts of 0.3 s and 0.5 s, t = 0.8 is 0.4 s: the
        // first gets 1 and stops, the second gets 0.8. A part that has reached its end skips the
        // division, which matters for instant parts of length 0.
        const bool reached = toEnd || hasReached(time, duration);
        part.action->update(reached ? 1.0f : static_cast<float>(time / duration));
        if (!_target) {
            return;  // a call-back stopped the spawn, and with it every part
        }
        if (reached) {
            // Marked before the call, so that a stop of the spawn from in there passes this part
            // over.
            part.finished = true;
            part.action->stop();
        }
    }
}

void Spawn::stop() {
    for (Part& part : _parts) {
        // Finished parts have had their stop() already; the flag keeps it to one stop per start.
        if (!part.finished) {
            part.finished = true;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return createWithActions(clonesOf(_parts));
}

Spawn* Spawn::reverse() const {
    // A shorter part ran at the start, so its reverse runs at the end.
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_parts.size());
    for (const Part& part : _parts) {
        FiniteTimeAction* back = part.action->reverse();
        if (!back) {
            return nullptr;  // the action has said why
        }
        // The missing time goes in front as a delay: in a 0.5 s spawn, a 0.3 s part waits 0.2 s on
        // the way back, then runs its reverse.
        if (back->getDuration() < _duration) {
            back = Sequence::create(DelayTime::create(_duration - back->getDuration()), back);
        }
        reversed.push_back(back);
    }
    return createWithActions(reversed);
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat;
    return finishCreate(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!isUsablePart(action, "Repeat")) {
        return false;
    }
    _inner = action;
    _times = times;
    // Three rounds of 0.5 s make 1.5 s; zero rounds make an action of 0 s.
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is left alone until the first update needs it.
    _completed = 0;
    _innerRunning = false;
}

void Repeat::update(float t) {
    if (_times == 0) {
        return;
    }
    const double round = _inner->getDuration();
    const double time = std::max(0.0, static_cast<double>(t)) * round * _times;
    // Rounds over by now: all at the end; none of a zero-length action before it.
    unsigned int over = 0;
    if (t >= 1) {
        over = _times;
    } else if (round > 0) {
        // Counts the full rounds behind the current time: with rounds of 0.5 s, 1.25 s gives 2.
        // The check against the next boundary adds a round that floor() leaves out when the time
        // is a rounding error below it.
        double whole = std::floor(time / round);
        if (hasReached(time, (whole + 1) * round)) {
            whole += 1;
        }
        over = static_cast<unsigned int>(std::min<double>(whole, _times));
    }
    // Rounds skipped by a long frame are caught up one by one, each started, brought to 1 and
    // stopped, so their call-backs still run and a relative move adds its full distance each time.
    while (_completed < over) {
        if (!finishInner(_inner, _innerRunning, *this)) {
            return;
        }
        ++_completed;
    }
    // Either nothing is left to run, or a zero-length round is waiting for t = 1 and has no
    // fraction to compute.
    if (_completed >= _times || round <= 0) {
        return;
    }
    ensureStarted(_inner, _innerRunning, _target);
    // The fraction of the current round: at 1.25 s with 2 rounds of 0.5 s done, 0.25 s of the
    // third has passed, which gives 0.5.
    const double local = (time - _completed * round) / round;
    _inner->update(static_cast<float>(std::clamp(local, 0.0, 1.0)));
}

void Repeat::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return Repeat::create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    // Every round is the same, so reversing one and repeating it as often reverses the whole.
    return back ? Repeat::create(back, _times) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever;
    return finishCreate(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (!isUsablePart(action, "RepeatForever")) {
        return false;
    }
    _inner = action;
    // Set directly, because initWithDuration() would turn infinity into 0. The infinite value is
    // also what makes the composites and the easings refuse this action.
    _duration = std::numeric_limits<float>::infinity();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundElapsed = 0;
    _innerRunning = false;
}

// Replaces the base step(), which needs a finite duration. _done is not set here, so the action
// goes on until it is stopped.
void RepeatForever::step(float dt) {
    _elapsed += dt;
    const double round = _inner->getDuration();
    // A round without length runs once per step; the loop below could not use up any time with it.
    if (round <= 0) {
        finishInner(_inner, _innerRunning, *this);
        return;
    }
    _roundElapsed += dt;
    int rounds = 0;
    // With rounds of 0.3 s, a step of 0.7 s finishes two of them and leaves 0.1 s, so the third
    // starts and gets about 0.33.
    while (hasReached(_roundElapsed, round)) {
        if (!finishInner(_inner, _innerRunning, *this)) {
            return;
        }
        // Exactly one round off: what is left over is the next round's start.
        _roundElapsed -= round;
        if (++rounds == kMaxRoundsPerStep) {
            // With rounds of 0.001 s, a step of 2 s holds 2000 rounds: 1000 are run, and fmod
            // drops the other whole rounds and keeps the phase. The max() guards against a
            // slightly negative remainder.
            _roundElapsed = std::fmod(std::max(0.0, _roundElapsed), round);
            break;
        }
    }
    ensureStarted(_inner, _innerRunning, _target);
    _inner->update(static_cast<float>(std::clamp(_roundElapsed / round, 0.0, 1.0)));
}

void RepeatForever::stop() {
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = _inner->reverse();
    // The reverse is again endless; it exists only when a single round can be reversed.
    return back ? RepeatForever::create(back) : nullptr;
}

}  // namespace engine
