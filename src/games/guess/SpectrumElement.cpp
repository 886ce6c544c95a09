#include "games/guess/SpectrumElement.h"

#include <algorithm>

#include "games/guess/Spectrum.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/time/FrameTime.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

void SpectrumElement::Awake() {
    // Each bar stretches a mesh of its own, never the template's.
    if (auto* graphic = gameObject().GetComponent<platform::MeshGraphic>(); graphic && graphic->mesh) {
        mesh = std::make_shared<platform::Mesh>(*graphic->mesh);
        graphic->mesh = mesh;
    }
    if (!mesh) return;
    originalMeshVerts = mesh->vertices;
    meshVerts = originalMeshVerts;
    originalMeshBounds = mesh->bounds();
}

void SpectrumElement::SetScale(float scale) {
    if (scale <= _currentScale) return;
    _peakScale = scale;
    _currentScale = scale;
    _lastUpdate = static_cast<float>(Time().unscaledTime);
}

float SpectrumElement::ShownValue() const {
    const Spectrum* owner = spectrum.Get();
    return _currentScale * (owner ? owner->scaleMultiplier : 1.0f);
}

void SpectrumElement::Update() {
    const Spectrum* owner = spectrum.Get();
    const float release = owner && owner->releaseTime > 0 ? owner->releaseTime : 0.2f;
    const float t = std::clamp((static_cast<float>(Time().unscaledTime) - _lastUpdate) / release, 0.0f, 1.0f);
    _currentScale = _peakScale * (1.0f - t);

    if (platform::Input::Of(engine()).GetKeyDown(platform::KeyCode::M)) ToggleScaling();

    const float value = ShownValue();
    if (useMeshScaling) {
        ApplyMesh(value);
    } else if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        rect->localScale = {1, std::max(1.0f, value)};
    }
}

void SpectrumElement::ApplyMesh(float value) {
    if (!mesh || originalMeshVerts.empty()) return;
    const float middle = originalMeshBounds.center().y;
    meshVerts.resize(originalMeshVerts.size());
    for (size_t i = 0; i < originalMeshVerts.size(); ++i) {
        meshVerts[i] = originalMeshVerts[i];
        if (originalMeshVerts[i].y >= middle) meshVerts[i].y += value;
    }
    mesh->vertices = meshVerts;
    mesh->RecalculateNormals();
}

void SpectrumElement::ToggleScaling() {
    useMeshScaling = !useMeshScaling;
    if (!useMeshScaling) {
        if (mesh) {
            mesh->vertices = originalMeshVerts;
            mesh->RecalculateNormals();
        }
    } else if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        rect->localScale = {1, 1};
    }
}

}  // namespace brondel
