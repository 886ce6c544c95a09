#pragma once

#include <cmath>
#include <cstdint>

namespace platform {

// Frame steps for tests and the headless mode: time only moves when asked, in exact steps.
class VirtualClock {
public:
    explicit VirtualClock(double framesPerSecond = 60.0) : m_step(1.0 / framesPerSecond) {}

    double Step() const { return m_step; }
    // Number of whole frames that cover `seconds` (a partial frame counts as one).
    int64_t FramesFor(double seconds) const {
        if (seconds <= 0) return 0;
        return static_cast<int64_t>(std::ceil(seconds / m_step - 1e-6));
    }

private:
    double m_step;
};

}  // namespace platform
