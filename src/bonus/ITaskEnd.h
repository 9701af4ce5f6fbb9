#pragma once

// A catch task's panel has ended.
class ITaskEnd {
public:
    enum TaskEndType {
        TASK_END_SUCCESS = 0,   // the target was reached; the count is the target
        TASK_END_TIME_OUT = 1,  // the time ran out; the count is the fish caught
    };

    virtual ~ITaskEnd() = default;
    virtual void taskEnd(TaskEndType type, int count) = 0;
};
