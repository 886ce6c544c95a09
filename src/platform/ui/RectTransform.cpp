#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace platform {

namespace {
const Canvas* RootCanvasOn(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}
}  // namespace

void RectTransform::StretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        size = canvas->screenSize() / canvas->scaleFactor();
    } else if (const RectTransform* parent = parentRect()) {
        size = parent->rect().size() * (anchorMax - anchorMin) + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    const RectTransform* parent = parentRect();
    if (!parent) return anchoredPosition;
    const Rect pr = parent->rect();
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return pr.min() + pr.size() * anchor + anchoredPosition;
}

Affine2 RectTransform::LocalToWorld() const {
    if (const Canvas* canvas = RootCanvasOn(gameObject())) {
        const float s = canvas->scaleFactor();
        return Affine2::Translate(canvas->screenSize() / 2) * Affine2::Scale({s, s});
    }
    const RectTransform* parent = parentRect();
    const Affine2 parentWorld = parent ? parent->LocalToWorld() : Affine2{};
    return parentWorld * Affine2::Translate(localPosition()) * Affine2::Rotate(localRotation) * Affine2::Scale(localScale);
}

void RectTransform::SetPosition(Vector2 world) {
    const RectTransform* parent = parentRect();
    const Vector2 local = parent ? parent->WorldToLocal().Apply(world) : world;
    anchoredPosition = anchoredPosition + (local - localPosition());
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Affine2 m = LocalToWorld();
    return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()), m.Apply({r.x + r.width, r.y})};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return rect().Contains(ScreenPointToLocalPoint(screenPoint));
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace platform
