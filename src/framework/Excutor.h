/*
 * Offers static Schedule calls for actions and routine factories, with the shared queues held in a
 * struct of their own, outside the component instance.
 */
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "framework/SingletonMono.h"
#include "platform/routine/Routine.h"

namespace brondel {

// Runs actions and routines on the main thread from the next frame on; scheduling is
// allowed from any thread.
class Excutor : public SingletonFreeAlive<Excutor> {
    DECLARE_COMPONENT("Brondel.Excutor")
public:
    static void Schedule(std::function<void()> task, float delayTime, bool ignoreTimeScale);
    template <typename V>
    static void Schedule(std::function<void(V)> task, V value, float delayTime, bool ignoreTimeScale) {
        // The lambda is const, so the task gets a copy of the stored value and V must be copyable.
        // V is also deduced from the std::function parameter, so a bare lambda compiles only when
        // the caller names V explicitly.
        Schedule([task = std::move(task), value = std::move(value)] { task(value); }, delayTime, ignoreTimeScale);
    }
    static void Schedule(std::function<platform::Routine()> enumerator);

protected:
    void Update() override;

private:
    struct Queues {
        std::mutex tasksLock;
        std::deque<std::function<void()>> tasks;
        std::mutex enumeratorsLock;
        std::deque<std::function<platform::Routine()>> enumerators;
    };
    static Queues& State();
    static void EnsureRunner();
    static platform::Routine Delay(std::function<void()> task, float delayTime, bool ignoreTimeScale);
};

}  // namespace brondel
