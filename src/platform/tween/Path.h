#pragma once

#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform {

enum class PathType { Linear, CatmullRom };

// A curve through a list of points, walked at constant speed: Evaluate(0.5) is halfway
// along its length. Catmull-Rom curves pass through every point; the first and last
// points are doubled as their outer control points.
class Path {
public:
    Path() = default;
    Path(std::vector<Vector2> points, PathType type);

    // The point at fraction `t` of the length; 0 and 1 give the first and last points
    // exactly.
    Vector2 Evaluate(double t) const;
    double Length() const { return m_samples.empty() ? 0.0 : m_samples.back().distance; }
    const std::vector<Vector2>& points() const { return m_points; }

private:
    struct Sample {
        size_t segment;
        double u;
        double distance;
    };
    Vector2 PointOnSegment(size_t segment, double u) const;

    std::vector<Vector2> m_points;
    PathType m_type = PathType::Linear;
    std::vector<Sample> m_samples;
};

}  // namespace platform
