#pragma once

#include <chrono>

namespace platform {

// Wall-clock frame steps for the desktop app. The only reader of the wall clock in src/.
class RealClock {
public:
    RealClock() : m_last(std::chrono::steady_clock::now()) {}

    // Seconds since the previous call, capped so a stall (a debugger, a suspended laptop)
    // does not make timers jump far ahead.
    double NextDelta(double maxStep = 0.25) {
        const auto now = std::chrono::steady_clock::now();
        const double delta = std::chrono::duration<double>(now - m_last).count();
        m_last = now;
        return delta > maxStep ? maxStep : delta;
    }

private:
    std::chrono::steady_clock::time_point m_last;
};

}  // namespace platform
