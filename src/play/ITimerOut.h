#pragma once

// A countdown ran out.
class ITimerOut {
public:
    virtual ~ITimerOut() = default;
    virtual void timerOut() = 0;
};
