/*
 * Shows one level as a bar that jumps up at once and then falls evenly to zero. SetScale stores
 * the peak and its time, and Update works out the fall from those two, so the frame rate does not
 * change its speed. The height is drawn by stretching a private mesh or by scaling the rect. Each
 * stretch starts from the vertices saved in Awake, so offsets never pile up.
 */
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
    m_input = &platform::Input::Of(engine());
    // Each bar stretches a mesh of its own, never the template's.
    if (auto* graphic = gameObject().GetComponent<platform::MeshGraphic>(); graphic && graphic->mesh) {
        mesh = std::make_shared<platform::Mesh>(*graphic->mesh);
        graphic->mesh = mesh;
    }
    if (!mesh) return;
    originalMeshVerts = mesh->vertices;
    meshVerts = originalMeshVerts;
    originalMeshBounds = mesh->bounds();
    // When all vertices share one z, moving them in y cannot tilt a face out of its plane, so
    // ApplyMesh can skip the normals.
    m_flatMesh = std::all_of(originalMeshVerts.begin(), originalMeshVerts.end(),
                             [&](const platform::Vector3& v) { return v.z == originalMeshVerts.front().z; });
    mesh->RecalculateNormals();
}

void SpectrumElement::SetScale(float scale) {
    // Only a level above the falling one counts. With a peak of 40 and a release of 0.2 seconds
    // the bar is at 20 after 0.1: a new 15 is dropped, while 30 starts a fresh fall from 30.
    if (scale <= _currentScale) return;
    _peakScale = scale;
    _currentScale = scale;
    // Update measures the fall on this same clock, so the two must change together.
    _lastUpdate = static_cast<float>(Time().unscaledTime);
}

float SpectrumElement::ShownValue() const {
    const Spectrum* owner = spectrum.Get();
    return _currentScale * (owner ? owner->scaleMultiplier : 1.0f);
}

void SpectrumElement::Update() {
    const Spectrum* owner = spectrum.Get();
    if (owner && !owner->Seen()) return;
    // A release time of zero or less would break the division below, so 0.2 stands in for it.
    const float release = owner && owner->releaseTime > 0 ? owner->releaseTime : 0.2f;
    const float t = std::clamp((static_cast<float>(Time().unscaledTime) - _lastUpdate) / release, 0.0f, 1.0f);
    _currentScale = _peakScale * (1.0f - t);

    if (m_input && m_input->GetKeyDown(platform::KeyCode::M)) ToggleScaling();

    const float value = ShownValue();
    if (useMeshScaling) {
        ApplyMesh(value);
    } else if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        // The floor of 1 keeps a silent bar at its normal height instead of shrinking it to
        // nothing.
        rect->localScale = {1, std::max(1.0f, value)};
    }
}

void SpectrumElement::ApplyMesh(float value) {
    if (!mesh || originalMeshVerts.empty() || value == m_appliedValue) return;
    m_appliedValue = value;
    const float middle = originalMeshBounds.center().y;
    const size_t count = originalMeshVerts.size();
    meshVerts.resize(count);
    mesh->vertices.resize(count);
    for (size_t i = 0; i < count; ++i) {
        platform::Vector3 v = originalMeshVerts[i];
        // Only the upper half moves, so the foot stays put: with vertices at 0 and 10 and a value
        // of 20, they end at 0 and 30.
        if (v.y >= middle) v.y += value;
        meshVerts[i] = v;
        mesh->vertices[i] = v;
    }
    if (!m_flatMesh) mesh->RecalculateNormals();
}

void SpectrumElement::ToggleScaling() {
    useMeshScaling = !useMeshScaling;
    // The way of drawing being left is reset, or its stretch would remain on top of the other one.
    if (!useMeshScaling) {
        if (mesh) {
            mesh->vertices = originalMeshVerts;
            mesh->RecalculateNormals();
        }
        // NaN equals nothing, not even itself, so the next ApplyMesh cannot be skipped as
        // unchanged.
        m_appliedValue = std::numeric_limits<float>::quiet_NaN();
    } else if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) {
        rect->localScale = {1, 1};
    }
}

}  // namespace brondel
