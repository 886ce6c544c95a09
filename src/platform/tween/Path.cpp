/*
 * Walks a polyline or Catmull-Rom curve at constant speed by measuring it once. The constructor
 * steps along each segment and records the distance covered at each stop; Evaluate turns a
 * fraction of the length into a distance, finds the two stops around it, and passes the
 * interpolated segment parameter to PointOnSegment. Points and samples are set together in the
 * constructor and must stay in step.
 */
#include "platform/tween/Path.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Enough for a curve to read as smooth at phone sizes; straight segments need one.
constexpr int kCurveSamplesPerSegment = 24;
}  // namespace

Path::Path(std::vector<Vector2> points, PathType type) : m_points(std::move(points)), m_type(type) {
    // With fewer than two points the sample table stays empty, so Length is 0 and Evaluate answers
    // from the points alone.
    if (m_points.size() < 2) return;
    const int perSegment = m_type == PathType::Linear ? 1 : kCurveSamplesPerSegment;
    m_samples.push_back({0, 0.0, 0.0});
    Vector2 previous = m_points.front();
    double distance = 0.0;
    for (size_t segment = 0; segment + 1 < m_points.size(); ++segment) {
        for (int i = 1; i <= perSegment; ++i) {
            const double u = static_cast<double>(i) / perSegment;
            const Vector2 p = PointOnSegment(segment, u);
            distance += (p - previous).Length();
            previous = p;
            m_samples.push_back({segment, u, distance});
        }
    }
}

Vector2 Path::PointOnSegment(size_t segment, double u) const {
    const Vector2 p1 = m_points[segment];
    const Vector2 p2 = m_points[segment + 1];
    if (m_type == PathType::Linear) return {static_cast<float>(p1.x + (p2.x - p1.x) * u), static_cast<float>(p1.y + (p2.y - p1.y) * u)};
    const Vector2 p0 = segment > 0 ? m_points[segment - 1] : p1;
    const Vector2 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2;
    const double u2 = u * u, u3 = u2 * u;
    auto axis = [&](double a, double b, double c, double d) {
        // At u 0 only b is left and at u 1 only c, so neighbouring segments meet at their shared
        // point.
        return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + 3 * b - 3 * c + d) * u3);
    };
    return {static_cast<float>(axis(p0.x, p1.x, p2.x, p3.x)), static_cast<float>(axis(p0.y, p1.y, p2.y, p3.y))};
}

Vector2 Path::Evaluate(double t) const {
    if (m_points.empty()) return {};
    if (t >= 1.0) return m_points.back();
    if (t <= 0.0 || m_points.size() < 2) return m_points.front();
    const double total = Length();
    if (total <= 0.0) return m_points.back();
    const double wanted = t * total;
    // Distances never decrease, which the binary search needs. For a linear path (0,0), (3,4),
    // (3,9) they are 0, 5, 10: t 0.75 wants 7.5, lands halfway between the last two samples and
    // gives (3, 6.5).
    auto after = std::lower_bound(m_samples.begin(), m_samples.end(), wanted, [](const Sample& s, double d) { return s.distance < d; });
    if (after == m_samples.begin()) return m_points.front();
    if (after == m_samples.end()) return m_points.back();
    const Sample& b = *after;
    const Sample& a = *(after - 1);
    const double span = b.distance - a.distance;
    const double f = span > 0.0 ? (wanted - a.distance) / span : 1.0;
    // Samples of one segment run u 0..1; the first sample of a segment starts at u 0.
    const double uStart = a.segment == b.segment ? a.u : 0.0;
    return PointOnSegment(b.segment, uStart + (b.u - uStart) * f);
}

}  // namespace platform
