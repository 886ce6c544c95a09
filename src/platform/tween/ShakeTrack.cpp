/*
 * Builds a zigzag of offsets once, from a seeded generator, and then only interpolates along it,
 * so samples may be taken in any order and repeated.
 */
#include "platform/tween/ShakeTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
// xorshift32: tiny and the same on every standard library, unlike the std distributions.
class Xorshift {
public:
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
    explicit Xorshift(uint32_t seed) : m_state(seed ? seed : 0x6D2B79F5u) {}
    double Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return (m_state >> 8) * (1.0 / 16777216.0);
    }
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t m_state;
};
}  // namespace

ShakeTrack::ShakeTrack(const ShakeOptions& options, uint32_t seed) {
    // Negative inputs count as zero, and two segments are the minimum so that one swing remains;
    // vibrato 10 over 0.5 s gives 5 segments.
    const int count = std::max(2, static_cast<int>(std::lround(std::max(0, options.vibrato) * std::max(0.0, options.duration))));
    const double randomness = std::clamp(static_cast<double>(options.randomness), 0.0, 180.0);
    Xorshift random(seed);
    m_points.reserve(count + 1);
    m_points.push_back({0, 0});
    double angle = random.Range(0.0, 360.0);
    for (int i = 1; i < count; ++i) {
        // With 5 segments the four inner points get 0.8, 0.6, 0.4 and 0.2 of the strength.
        const double fade = options.fade == ShakeFade::Out ? 1.0 - static_cast<double>(i) / count : 1.0;
        const double strength = options.strength * fade;
        const double radians = angle * std::numbers::pi / 180.0;
        m_points.push_back({static_cast<float>(std::cos(radians) * strength), static_cast<float>(std::sin(radians) * strength)});
        // Randomness 90 turns the direction by 90 to 270 degrees.
        angle += 180.0 + random.Range(-randomness, randomness);
    }
    m_points.push_back({0, 0});
}

Vector2 ShakeTrack::Offset(double t) const {
    if (t <= 0.0 || t >= 1.0) return {0, 0};
    const double position = t * static_cast<double>(m_points.size() - 1);
    // The cap keeps i + 1 a valid index if rounding lands on the last point.
    const size_t i = std::min(static_cast<size_t>(position), m_points.size() - 2);
    const double f = position - static_cast<double>(i);
    const Vector2 a = m_points[i], b = m_points[i + 1];
    return {static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
}

}  // namespace platform
