#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform {

enum class ShakeFade { Out, None };

struct ShakeOptions {
    double duration = 1.0;
    float strength = 1.0f;  // largest offset from the start
    int vibrato = 10;       // direction changes per second
    float randomness = 90;  // degrees a new direction may stray from straight back
    ShakeFade fade = ShakeFade::Out;
    uint32_t seed = 0;  // 0: the next seed of the tween manager
};

// The offsets of one shake, decided up front from a seed so a shake repeats exactly from
// run to run. It starts and ends at offset zero.
class ShakeTrack {
public:
    ShakeTrack(const ShakeOptions& options, uint32_t seed);

    // The offset at linear progress `t` 0..1; exactly zero at both ends.
    Vector2 Offset(double t) const;

private:
    std::vector<Vector2> m_points;
};

}  // namespace platform
