#pragma once

#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/FrameTime.h"

namespace platform {

class Logger;

// Owns every running routine and resumes them at their moment of the frame.
class RoutineScheduler {
public:
    RoutineScheduler(const FrameTime& time, Logger& log) : m_time(time), m_log(log) {}
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, uint64_t ownerId);
    // Stops at once, or, for the routine that is running right now, at its next suspension.
    bool Stop(RoutineHandle handle);
    void StopAllOf(uint64_t ownerId);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void ResumeFrameWaits();  // next frame, seconds, conditions
    void ResumeEndOfFrame();

    const FrameTime& Time() const { return m_time; }
    Logger& Log() const { return m_log; }

private:
    void Resume(RoutineTask& task);
    void Sweep();
    bool Due(const RoutineTask& task) const;

    const FrameTime& m_time;
    Logger& m_log;
    uint64_t m_nextId = 1;
    int m_iterating = 0;  // tasks are only erased when no loop over them is running
    std::vector<std::unique_ptr<RoutineTask>> m_tasks;
};

}  // namespace platform
