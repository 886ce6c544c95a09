#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/MeshGraphic.h"

namespace platform {
class Input;
}

namespace brondel {

class Spectrum;

// One bar of a Spectrum: jumps to a louder level at once and falls back to 0 linearly
// over the spectrum's release time, by stretching its own mesh upwards (or, with mesh
// scaling off, by scaling its transform).
class SpectrumElement : public platform::Component {
    DECLARE_COMPONENT("Brondel.SpectrumElement")
public:
    float _peakScale = 0;
    float _currentScale = 0;
    float _lastUpdate = 0;
    platform::Ref<Spectrum> spectrum;
    std::shared_ptr<platform::Mesh> mesh;
    std::vector<platform::Vector3> originalMeshVerts;
    std::vector<platform::Vector3> meshVerts;
    platform::Bounds originalMeshBounds;
    bool useMeshScaling = true;

    void SetScale(float scale);
    // The value drawn now: the current level times the spectrum's multiplier.
    float ShownValue() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplyMesh(float value);
    void ToggleScaling();

    // The value the mesh was last stretched by; NaN until it is.
    float m_appliedValue = std::numeric_limits<float>::quiet_NaN();
    // A flat mesh stretched within its own plane keeps its normals, so they are worked out
    // once, not on every stretch.
    bool m_flatMesh = false;
    const platform::Input* m_input = nullptr;
};

}  // namespace brondel
