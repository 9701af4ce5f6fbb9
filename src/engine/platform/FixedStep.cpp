#include "engine/platform/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A frame time within this fraction of a step (0.5 ms at 60 Hz) of a whole number of steps
// counts as exactly that number.
constexpr double kSnapFraction = 0.03;

}  // namespace

FixedStep::FixedStep(double stepSeconds, int maxSteps)
    : _step(stepSeconds > 0 ? stepSeconds : 1.0 / 60), _maxSteps(std::max(1, maxSteps)) {}

void FixedStep::setStepSeconds(double seconds) {
    if (seconds > 0) {
        _step = seconds;
    }
}

int FixedStep::stepsFor(double elapsedSeconds) {
    double steps = std::max(0.0, elapsedSeconds) / _step;
    double whole = std::round(steps);
    if (whole >= 1 && std::fabs(steps - whole) < kSnapFraction) {
        steps = whole;
    }
    _carry += steps * _step;
    auto due = static_cast<int>(std::floor(_carry / _step + 1e-9));
    if (due > _maxSteps) {
        // Only the part of a step that had begun is kept.
        _carry = std::fmod(_carry, _step);
        return _maxSteps;
    }
    _carry -= due * _step;
    return due;
}

void FixedStep::giveBack(int steps) {
    if (steps > 0) {
        _carry += steps * _step;
    }
}

}  // namespace engine
