#pragma once

namespace engine {

// Turns the time that passed between two frames into whole simulation steps of a fixed
// length (the animation interval, 1/60 s): as many as the elapsed time calls for, at most
// `maxSteps` in one frame, the remainder carried to the next frame. A longer stall (a
// debugger stop, a machine too slow to keep up) is dropped: the game slows down instead
// of leaping. A frame within a hair of a whole number of steps (vsync jitter of a few tenths
// of a millisecond) counts as exactly that many, so that a 60 Hz display shows one step
// every frame instead of alternating none and two.
class FixedStep {
public:
    static constexpr int kDefaultMaxSteps = 4;

    explicit FixedStep(double stepSeconds = 1.0 / 60, int maxSteps = kDefaultMaxSteps);

    // The steps to run for a frame that took `elapsedSeconds` since the previous one.
    [[nodiscard]] int stepsFor(double elapsedSeconds);
    // `steps` of those not run in this frame (the run stopped early for a screenshot): they
    // are owed to the next frame.
    void giveBack(int steps);
    // Forgets the carried time (the game was paused or in the background).
    void reset() { _carry = 0; }

    void setStepSeconds(double seconds);
    double getStepSeconds() const { return _step; }
    int getMaxSteps() const { return _maxSteps; }
    // Seconds owed to the next frame.
    double getCarry() const { return _carry; }

private:
    double _step;
    int _maxSteps;
    double _carry = 0;
};

}  // namespace engine
