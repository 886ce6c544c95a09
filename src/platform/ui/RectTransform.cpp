/*
 * Works out a rect's size around its pivot and its map to world space, and caches both. Linked
 * keeps the tree lookups until the hierarchy epoch moves. Resolve climbs to the parent first, then
 * recomputes only if its own inputs or the parent's revision differ. The getters, corners and hit
 * test all read that result, so even const calls may rewrite the caches.
 */
#include "platform/ui/RectTransform.h"

#include <atomic>

#include "platform/ui/Canvas.h"

namespace platform {

namespace {
// Revisions are unique across every rect, so a child never mistakes a new parent's
// placement for the one it cached.
std::atomic<uint64_t> g_nextRevision{1};
}  // namespace

void RectTransform::StretchToParent(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    // An inset of 10 in a 200 x 100 parent gives sizeDelta -20 on both axes, so the rect is 180 x
    // 80.
    sizeDelta = {-2 * inset, -2 * inset};
}

const RectTransform::LinkCache& RectTransform::Linked() const {
    const uint64_t epoch = HierarchyEpoch();
    if (m_links.epoch != epoch) {
        m_links.epoch = epoch;
        GameObject* parent = gameObject().parent();
        // The search starts at the parent object, so a rect never finds itself.
        m_links.parent = parent ? parent->GetComponentInParent<RectTransform>() : nullptr;
        const Canvas* canvas = gameObject().GetComponent<Canvas>();
        m_links.rootCanvas = canvas && canvas->isRootCanvas() ? canvas : nullptr;
    }
    return m_links;
}

RectTransform* RectTransform::parentRect() const { return Linked().parent; }

const RectTransform::Placement& RectTransform::Resolve() const {
    const LinkCache& links = Linked();
    // Every field that affects the placement must be among these inputs; one left out would leave
    // a stale placement after a write.
    Inputs inputs{{anchorMin.x, anchorMin.y, anchorMax.x, anchorMax.y, anchoredPosition.x, anchoredPosition.y, sizeDelta.x, sizeDelta.y,
                   pivot.x, pivot.y, localScale.x, localScale.y, localRotation}};
    const Placement* parent = nullptr;
    if (links.rootCanvas) {
        const Vector2 screen = links.rootCanvas->screenSize();
        inputs.screen[0] = screen.x;
        inputs.screen[1] = screen.y;
        inputs.screen[2] = links.rootCanvas->scaleFactor();
    } else if (links.parent) {
        parent = &links.parent->Resolve();
        // A recomputed parent carries a new revision, so a change anywhere above reaches this
        // rect. Revisions start at 1, which leaves 0 for "no parent".
        inputs.parentRevision = parent->revision;
    }
    // A NaN input never compares equal, so such a rect is recomputed on each call.
    if (m_placement.valid && m_placement.inputs == inputs) return m_placement;

    m_placement.valid = true;
    m_placement.inputs = inputs;
    m_placement.revision = g_nextRevision.fetch_add(1, std::memory_order_relaxed);
    if (links.rootCanvas) {
        const Vector2 screen{inputs.screen[0], inputs.screen[1]};
        const float s = inputs.screen[2];
        // A root canvas takes its size from the screen and ignores its own anchors, position,
        // size, scale and rotation. A 1920 x 1080 screen at factor 1.5 gives 1280 x 720 units,
        // with the pivot at the screen's centre.
        const Vector2 size = screen / s;
        m_placement.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        m_placement.toWorld = Affine2::Translate(screen / 2) * Affine2::Scale({s, s});
    } else if (parent) {
        m_placement.rect = RectIn(parent->rect);
        m_placement.toWorld = LocalToWorldIn(parent->toWorld, parent->rect);
    } else {
        // With no parent rect the anchors have no effect: sizeDelta is the whole size and
        // anchoredPosition is the world position.
        m_placement.rect = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
        m_placement.toWorld = Affine2::Translate(anchoredPosition) * Affine2::Rotate(localRotation) * Affine2::Scale(localScale);
    }
    return m_placement;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0 to 1 in a 400 wide parent with sizeDelta -20 give 380; equal anchors leave
    // sizeDelta alone as the size.
    const Vector2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionIn(const Rect& parentRect) const {
    // The pivot picks its reference point between the anchors: for 0.25 to 0.75, pivot 0 refers to
    // 0.25 and pivot 0.5 to 0.5.
    const Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.min() + parentRect.size() * anchor + anchoredPosition;
}

Affine2 RectTransform::LocalToWorldIn(const Affine2& parentWorld, const Rect& parentRect) const {
    Affine2 local = Affine2::Translate(LocalPositionIn(parentRect));
    // Points are scaled first, then rotated, then moved, so the pivot stays put under scale and
    // rotation. Identity steps are skipped to save multiplications.
    if (localRotation != 0) local = local * Affine2::Rotate(localRotation);
    if (localScale.x != 1 || localScale.y != 1) local = local * Affine2::Scale(localScale);
    return parentWorld * local;
}

Rect RectTransform::rect() const { return Resolve().rect; }

Vector2 RectTransform::localPosition() const {
    const RectTransform* parent = parentRect();
    if (!parent) return anchoredPosition;
    return LocalPositionIn(parent->rect());
}

Affine2 RectTransform::LocalToWorld() const { return Resolve().toWorld; }

void RectTransform::SetPosition(Vector2 world) {
    const RectTransform* parent = parentRect();
    const Vector2 local = parent ? parent->WorldToLocal().Apply(world) : world;
    // Adding the difference cancels the anchor's share: at local 30 with anchoredPosition 10, a
    // target of 50 gives 30.
    anchoredPosition = anchoredPosition + (local - localPosition());
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Placement& placement = Resolve();
    const Rect& r = placement.rect;
    const Affine2& m = placement.toWorld;
    return {m.Apply(r.min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.max()), m.Apply({r.x + r.width, r.y})};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Placement& placement = Resolve();
    // Taking the point back into local space keeps the test a plain rectangle check when the rect
    // is rotated.
    return placement.rect.Contains(placement.toWorld.Inverse().Apply(screenPoint));
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace platform
