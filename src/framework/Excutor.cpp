/*
 * Queues work from other code and drains it in Update on the main thread, plain tasks first and
 * then routines. A delayed task travels as a routine that waits and then puts the task back in the
 * task queue. Scheduling also makes sure the singleton that does the draining exists.
 */
#include "framework/Excutor.h"

#include "platform/core/Engine.h"

namespace brondel {

Excutor::Queues& Excutor::State() { return platform::Engine::Current()->State<Queues>(); }

void Excutor::EnsureRunner() {
    platform::Engine& engine = *platform::Engine::Current();
    // The runner is a component, so a call from another thread posts its creation to the main
    // thread.
    if (engine.IsMainThread()) Instance();
    else engine.MainThread().Post([] { Instance(); });
}

void Excutor::Schedule(std::function<void()> task, float delayTime, bool ignoreTimeScale) {
    if (delayTime == 0.0f) {
        Queues& queues = State();
        {
            std::lock_guard lock(queues.tasksLock);
            queues.tasks.push_back(std::move(task));
        }
        EnsureRunner();
        return;
    }
    Schedule([task = std::move(task), delayTime, ignoreTimeScale]() mutable { return Delay(std::move(task), delayTime, ignoreTimeScale); });
}

void Excutor::Schedule(std::function<platform::Routine()> enumerator) {
    Queues& queues = State();
    {
        std::lock_guard lock(queues.enumeratorsLock);
        queues.enumerators.push_back(std::move(enumerator));
    }
    EnsureRunner();
}

platform::Routine Excutor::Delay(std::function<void()> task, float delayTime, bool ignoreTimeScale) {
    platform::Engine& engine = *platform::Engine::Current();
    double elapsed = 0.0;
    // Time is added before each wait: with a delay of 0.05 and frames of 0.02 the sum reaches 0.06
    // after three waits. A negative delay skips the loop.
    while (elapsed < delayTime) {
        elapsed += ignoreTimeScale ? engine.Time().unscaledDeltaTime : engine.Time().deltaTime;
        co_await platform::NextFrame;
    }
    Schedule(std::move(task), 0.0f, ignoreTimeScale);
}

void Excutor::Update() {
    Queues& queues = State();
    for (;;) {
        std::function<void()> task;
        {
            // The lock covers just the removal, so a running task can call Schedule() without
            // deadlock; what it adds is taken in this same loop.
            std::lock_guard lock(queues.tasksLock);
            if (queues.tasks.empty()) break;
            task = std::move(queues.tasks.front());
            queues.tasks.pop_front();
        }
        if (task) task();
    }
    for (;;) {
        std::function<platform::Routine()> enumerator;
        {
            std::lock_guard lock(queues.enumeratorsLock);
            if (queues.enumerators.empty()) break;
            enumerator = std::move(queues.enumerators.front());
            queues.enumerators.pop_front();
        }
        // The function object is gone after this pass, so a coroutine must own its data through
        // parameters, not through the captures of the lambda that started it.
        if (enumerator) StartRoutine(enumerator());
    }
}

}  // namespace brondel
