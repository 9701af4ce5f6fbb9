#include "engine/platform/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A step due within this fraction of its length is taken now (0.5 ms at 60 Hz).
constexpr double kEarlyFraction = 0.03;

}  // namespace

FixedStep::FixedStep(double stepSeconds, int maxSteps)
    : _step(stepSeconds > 0 ? stepSeconds : 1.0 / 60), _maxSteps(std::max(1, maxSteps)) {}

void FixedStep::setStepSeconds(double seconds) {
    if (seconds > 0) {
        _step = seconds;
    }
}

int FixedStep::stepsFor(double elapsedSeconds) {
    _carry += std::max(0.0, elapsedSeconds);
    auto due = static_cast<int>(std::floor(_carry / _step + kEarlyFraction));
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
