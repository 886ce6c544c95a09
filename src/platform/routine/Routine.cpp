/*
 * Coroutines are started, parked on a wait and resumed by the scheduler, with one task record for
 * a whole nested chain. An awaitable stores its condition and the innermost suspended coroutine in
 * the task; ResumeFrameWaits later continues those that are due, and ResumeEndOfFrame those
 * waiting for the frame's end. Stopped tasks stay in the list until Sweep can erase them.
 */
#include "platform/routine/Routine.h"

#include "platform/core/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

// A nested routine hands control straight back to its waiting parent. A root has no continuation,
// and a failed chain must not go on, so both return to Resume instead.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& promise = h.promise();
    if (promise.continuation && promise.task && !promise.task->failed) return promise.continuation;
    return std::noop_coroutine();
}

// An error in a nested routine does not reach its parent: it ends the whole chain, and Resume then
// destroys the root.
void Routine::promise_type::unhandled_exception() {
    if (!task) return;
    task->failed = true;
    task->stopped = true;
    std::string what = "unknown error";
    try {
        // Rethrowing the exception in flight is how its type and message are found.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {}
    if (task->scheduler) task->scheduler->Log().Error("A routine stopped on an error: {}", what);
}

// Sharing the task lets a wait inside the child park the whole chain. Returning the child starts
// it at once, without waiting for a frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    return child;
}

namespace detail {
void Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate) {
    const FrameTime& time = task.scheduler->Time();
    task.resumePoint = at;
    task.wait = kind;
    task.waitSeconds = seconds;
    // The start must come from the same clock that Due later compares it with.
    task.waitStart = kind == WaitKind::RealSeconds ? time.unscaledTime : time.time;
    task.suspendFrame = time.frameCount;
    task.predicate = std::move(predicate);
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// Takes over the coroutine and runs it up to its first wait before returning, so the handle may
// belong to a routine that has already ended. An empty routine gives a handle with id 0.
RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t ownerId) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = m_nextId++;
    task->ownerId = ownerId;
    task->root = root;
    task->resumePoint = root;
    task->scheduler = this;
    root.promise().task = task.get();
    RoutineTask& ref = *task;
    m_tasks.push_back(std::move(task));
    // While this count is raised Sweep erases nothing, which keeps ref valid.
    ++m_iterating;
    Resume(ref);
    --m_iterating;
    return RoutineHandle{ref.id};
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.stopped || !task.root || task.root.done()) return;
    // The old wait is cleared before resuming, since the coroutine may record its next one during
    // the call.
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    if (task.root.done()) task.stopped = true;
    // Covers both a normal end and a Stop made from inside the routine, which could not destroy
    // the frame while it ran.
    if (task.stopped && task.root) {
        task.root.destroy();
        task.root = {};
    }
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks) {
        if (task->id != handle.id) continue;
        if (task->stopped) return false;
        task->stopped = true;
        // A running coroutine is only marked; Resume destroys it once it gives back control.
        if (!task->running && task->root) {
            task->root.destroy();
            task->root = {};
        }
        return true;
    }
    return false;
}

void RoutineScheduler::StopAllOf(uint64_t ownerId) {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i]->ownerId == ownerId && !m_tasks[i]->stopped) Stop(RoutineHandle{m_tasks[i]->id});
}

void RoutineScheduler::StopAll() {
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (!m_tasks[i]->stopped) Stop(RoutineHandle{m_tasks[i]->id});
    Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& task : m_tasks)
        if (task->id == handle.id) return !task->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t count = 0;
    for (const auto& task : m_tasks)
        if (!task->stopped) ++count;
    return count;
}

bool RoutineScheduler::Due(const RoutineTask& task) const {
    // A wait begun in frame 10 is due in frame 11 at the earliest, even one of 0 seconds.
    if (m_time.frameCount <= task.suspendFrame) return false;
    switch (task.wait) {
    case WaitKind::NextFrame: return true;
    // The small tolerance accepts frame times whose sum lands just short: a 0.5 second wait begun
    // at 2.0 is due at 2.5, less the epsilon.
    case WaitKind::ScaledSeconds: return m_time.time - task.waitStart + kTimeEpsilon >= task.waitSeconds;
    case WaitKind::RealSeconds: return m_time.unscaledTime - task.waitStart + kTimeEpsilon >= task.waitSeconds;
    case WaitKind::Until: return task.predicate && task.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    ++m_iterating;
    // Routines started during the pass have already run to their first wait and are not visited
    // again in it.
    const size_t count = m_tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *m_tasks[i];
        if (!task.stopped && Due(task)) Resume(task);
    }
    --m_iterating;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++m_iterating;
    const size_t count = m_tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask& task = *m_tasks[i];
        // Due is not asked, so the wait can end in the frame it began. A routine that awaits the
        // end of frame again stays parked until the next call.
        if (!task.stopped && task.wait == WaitKind::EndOfFrame) Resume(task);
    }
    --m_iterating;
    Sweep();
}

void RoutineScheduler::Sweep() {
    // Erasing would shift the indexes of a loop still walking the list, so nested calls leave it
    // to the outermost one.
    if (m_iterating > 0) return;
    std::erase_if(m_tasks, [](const std::unique_ptr<RoutineTask>& task) { return task->stopped && !task->running && !task->root; });
}

}  // namespace platform
