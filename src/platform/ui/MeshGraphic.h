#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/Graphic.h"

namespace platform {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

// The box around a mesh's vertices.
struct Bounds {
    Vector3 min, max;
    Vector3 center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2}; }
};

// A small triangle mesh owned by one graphic, so bars that stretch their own vertices every
// frame never share them.
class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<int> triangles;  // three vertex indexes per triangle

    // Two triangles over a rectangle of the local space, facing the viewer.
    static std::shared_ptr<Mesh> Quad(Rect rect);

    Bounds bounds() const;
    // Each vertex's normal: the normalised sum of the faces it belongs to.
    void RecalculateNormals();
};

// Draws its mesh in its rect transform's space. The UI renderer draws rectangles, so a
// mesh shows as the rectangle its vertices span, which is exact for quads that are only
// stretched.
class MeshGraphic : public Graphic {
    DECLARE_COMPONENT("UI.MeshGraphic")
public:
    std::shared_ptr<Mesh> mesh;

    // The local rectangle drawn; empty without a mesh.
    Rect DrawnRect() const;
};

}  // namespace platform
