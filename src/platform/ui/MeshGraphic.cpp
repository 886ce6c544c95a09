/*
 * Builds and measures small triangle meshes, and reduces a graphic's mesh to the x and y extent of
 * its vertices for drawing. Bounds are computed from the vertices on each call, whereas normals
 * are stored and need RecalculateNormals after vertices move.
 */
#include "platform/ui/MeshGraphic.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<Mesh> Mesh::Quad(Rect rect) {
    auto mesh = std::make_shared<Mesh>();
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    mesh->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x0, y1, 0}, {x1, y1, 0}};
    // Both triangles wind the same way, so with positive width and height their normals come out
    // as (0, 0, -1).
    mesh->triangles = {0, 2, 1, 2, 3, 1};
    mesh->RecalculateNormals();
    return mesh;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts at a real vertex, as a zero box would wrongly stretch the result to the origin.
    Bounds box{vertices.front(), vertices.front()};
    for (const Vector3& v : vertices) {
        box.min = {std::min(box.min.x, v.x), std::min(box.min.y, v.y), std::min(box.min.z, v.z)};
        box.max = {std::max(box.max.x, v.x), std::max(box.max.y, v.y), std::max(box.max.z, v.z)};
    }
    return box;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
        const auto count = static_cast<int>(vertices.size());
        // A triangle with an index out of range is skipped whole and adds to no normal.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        const Vector3 a = vertices[static_cast<size_t>(i0)], b = vertices[static_cast<size_t>(i1)], c = vertices[static_cast<size_t>(i2)];
        const Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
        // The cross product is left unnormalised, so larger faces weigh more in a shared vertex's
        // normal.
        const Vector3 face{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
        for (int i : {i0, i1, i2}) {
            Vector3& n = normals[static_cast<size_t>(i)];
            n = {n.x + face.x, n.y + face.y, n.z + face.z};
        }
    }
    for (Vector3& n : normals) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // Vertices without a usable face keep a zero normal instead of dividing by zero.
        if (length > 0) n = {n.x / length, n.y / length, n.z / length};
    }
}

Rect MeshGraphic::DrawnRect() const {
    if (!mesh || mesh->vertices.empty()) return {};
    const Bounds box = mesh->bounds();
    return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
}

}  // namespace platform
