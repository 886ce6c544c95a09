#pragma once

#include <cstdint>

namespace platform {

// The clock values of the current frame. Scaled and unscaled time are kept apart even
// though the app never changes the scale, because callers choose one or the other.
struct FrameTime {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    int64_t frameCount = 0;
};

// Deadlines computed from sums of frame steps drift by a few ulps, and durations given as
// floats (0.3f) are a hair longer than written; this much earliness still counts as on
// time, so a 0.3 s fade at 60 frames a second ends on frame 18.
inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace platform
