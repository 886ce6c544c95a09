#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

class RoutineScheduler;
struct RoutineTask;

// Handle of a started routine; stopping by a stale handle is a harmless no-op.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// A timed routine: a C++20 coroutine that awaits frames, seconds, conditions or other
// routines. Started on a component with StartRoutine; `co_await` another Routine runs it
// as a nested step and continues when it ends.
class Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() const& noexcept { return NestedAwaiter{m_handle}; }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, EndOfFrame };

// Shared state of one started routine (its whole nested chain).
struct RoutineTask {
    uint64_t id = 0;
    uint64_t ownerId = 0;
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    double waitSeconds = 0.0;
    double waitStart = 0.0;
    int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopped = false;
    bool failed = false;
    RoutineScheduler* scheduler = nullptr;
};

namespace detail {
void Suspend(RoutineTask& task, std::coroutine_handle<> at, WaitKind kind, double seconds, std::function<bool()> predicate);
}

// Awaitables. They are plain values, so a cache of shared wait objects works.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().task, h, WaitKind::NextFrame, 0, {}); }
    void await_resume() const noexcept {}
};
inline constexpr WaitForNextFrame NextFrame{};

// A 0-second wait still lasts one frame.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().task, h, WaitKind::ScaledSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().task, h, WaitKind::RealSeconds, seconds, {}); }
    void await_resume() const noexcept {}
};

// Holds a predicate for a wait. NOTE: the compiler this project builds with (GCC 12) may
// destroy temporaries of a co_await expression twice, so the destructor must be safe to
// run twice: the predicate lives behind a pointer that is cleared. For the same reason a
// predicate that captures owning values (shared_ptr, strings) must be made as a named
// local and awaited by name: `WaitUntil ready{[op] {...}}; co_await ready;`.
class PredicateBox {
public:
    explicit PredicateBox(std::function<bool()> predicate) : m_predicate(new std::function<bool()>(std::move(predicate))) {}
    PredicateBox(const PredicateBox& other) : m_predicate(other.m_predicate ? new std::function<bool()>(*other.m_predicate) : nullptr) {}
    PredicateBox(PredicateBox&& other) noexcept : m_predicate(std::exchange(other.m_predicate, nullptr)) {}
    PredicateBox& operator=(const PredicateBox&) = delete;
    ~PredicateBox() { delete std::exchange(m_predicate, nullptr); }
    std::function<bool()> Copy() const { return m_predicate ? *m_predicate : std::function<bool()>{}; }

private:
    std::function<bool()>* m_predicate;
};

// Polled once per frame, from the next frame on.
struct WaitUntil {
    PredicateBox predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().task, h, WaitKind::Until, 0, predicate.Copy()); }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    PredicateBox predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::Suspend(*h.promise().task, h, WaitKind::Until, 0, [p = predicate.Copy()] { return !p(); });
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame's updates, routines, tweens and rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Suspend(*h.promise().task, h, WaitKind::EndOfFrame, 0, {}); }
    void await_resume() const noexcept {}
};
inline constexpr WaitForEndOfFrame EndOfFrame{};

}  // namespace platform
