/*
 * Scrolls a content rect behind a viewport by writing its anchoredPosition. The drag handlers
 * place the content from where the drag began; LateUpdate() measures the speed meanwhile, lets
 * Glide() carry on after release, and reports a changed normalized position. Positions and limits
 * both rest on ComputeBounds(), and dragging and gliding share ClampOffset() for the edges. A view
 * that has come to rest leaves a Rest record, and frames that still match it end early.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/time/FrameTime.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
// In content-parent units per second. Decay alone only shrinks the speed, so without this cut the
// view would be slow to come to rest.
constexpr float kStopSpeed = 1.0f;
// Gaps and overflows up to this size count as none, so float rounding does not set off a
// correction.
constexpr float kEpsilon = 0.001f;
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

bool ScrollRect::ComputeBounds(Bounds& view, Bounds& contentBounds) const {
    if (!content) return false;
    const RectTransform* viewRect = viewport ? viewport.Get() : gameObject().GetComponent<RectTransform>();
    if (!viewRect) return false;
    const RectTransform* space = content->parentRect();
    const Affine2 toSpace = space ? space->WorldToLocal() : Affine2{};
    const Affine2 viewToSpace = toSpace * viewRect->LocalToWorld();
    const Affine2 contentToSpace = toSpace * content->LocalToWorld();
    auto boundsOf = [](const Affine2& m, const Rect& r) {
        const Vector2 corners[] = {m.Apply(r.min()), m.Apply(r.max()), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
        // All four corners are needed, since under rotation any of them can be the outermost.
        Bounds b{corners[0], corners[0]};
        for (const Vector2& c : corners) {
            b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y)};
            b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y)};
        }
        return b;
    };
    view = boundsOf(viewToSpace, viewRect->rect());
    contentBounds = boundsOf(contentToSpace, content->rect());
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return 0;
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    if (hidden <= kEpsilon) return 1;
    // With a viewport from 0 to 100 and content from -50 to 250, 200 is hidden and the result is
    // (0 + 50) / 200 = 0.25.
    return (At(view.min, axis) - At(bounds.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Bounds view, bounds;
    // NaN is refused here because it would pass through the clamp and end up in the content's
    // position.
    if (std::isnan(value) || !ComputeBounds(view, bounds)) return;
    const float hidden = At(bounds.size(), axis) - At(view.size(), axis);
    if (hidden <= kEpsilon) return;
    if (movementType == ScrollMovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    // The inverse of NormalizedPosition(): 0.25 of 200 hidden puts the content's low edge 50 below
    // the viewport's.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 position = content->anchoredPosition;
    At(position, axis) += wantedMin - At(bounds.min, axis);
    SetContentPosition(position);
    // A glide still running would carry the content away from the position just set.
    At(m_velocity, axis) = 0;
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Bounds view, bounds;
    if (!ComputeBounds(view, bounds)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float low = At(bounds.min, axis) + At(delta, axis);
        float high = At(bounds.max, axis) + At(delta, axis);
        // Padding short content up to the viewport's size makes the tests below pin it. With a
        // viewport from 0 to 100 and content from 30 to 90, excess is 40 and low becomes -10; the
        // gap of 10 at the top then gives an offset of +10.
        const float excess = At(view.size(), axis) - (high - low);
        // Content smaller than the viewport keeps to the viewport's top (or left) edge.
        if (excess > 0) {
            if (axis == 1) low -= excess;
            else high += excess;
        }
        const float minOffset = At(view.min, axis) - low;   // < 0: a gap below (or left of) the content
        const float maxOffset = At(view.max, axis) - high;  // > 0: a gap above (or right of) it
        // After the padding the content is at least as long as the viewport, so a gap can be open
        // on one side only.
        if (minOffset < -kEpsilon) At(offset, axis) = minOffset;
        else if (maxOffset > kEpsilon) At(offset, axis) = maxOffset;
    }
    return offset;
}

bool ScrollRect::PointerInContentParent(Vector2 screen, Vector2& local) const {
    if (!content) return false;
    const RectTransform* space = content->parentRect();
    // This is the space anchoredPosition moves in, so pointer differences can be added to it
    // directly, whatever the canvas scale.
    local = space ? space->ScreenPointToLocalPoint(screen) : screen;
    return true;
}

// The content must be set; callers check it first. An axis that is switched off keeps its
// position.
void ScrollRect::SetContentPosition(Vector2 anchored) {
    Vector2 position = content->anchoredPosition;
    if (horizontal) position.x = anchored.x;
    if (vertical) position.y = anchored.y;
    content->anchoredPosition = position;
}

// Stops a running glide before a drag has begun, even if none follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*event*/) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (!isActiveAndEnabled() || !PointerInContentParent(event.position, m_pointerStart)) return;
    m_contentStart = content->anchoredPosition;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    Vector2 local;
    if (!m_dragging || !isActiveAndEnabled() || !PointerInContentParent(event.position, local)) return;
    // Measured from the start of the drag, not from the last event, so clamped or rounded steps do
    // not add up and the content stays in line with the pointer.
    Vector2 position = m_contentStart + (local - m_pointerStart);
    // The bounds are taken where the content is now, so the wanted move is passed as a difference
    // from there.
    const Vector2 offset = ClampOffset(position - content->anchoredPosition);
    position = position + offset;
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) { m_dragging = false; }

void ScrollRect::OnEnable() {
    // Keeps the first drag frame from reading a move made while disabled as speed.
    if (content) m_previousPosition = content->anchoredPosition;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    m_rest.valid = false;
}

ScrollRect::Rest ScrollRect::RestNow() const {
    Rest rest;
    const RectTransform* viewRect = viewport ? viewport.Get() : gameObject().GetComponent<RectTransform>();
    auto within = [this](const RectTransform* rect) {
        // The walk begins at the rect's own object, so a viewport on this very object counts as
        // within.
        for (const GameObject* o = rect ? &rect->gameObject() : nullptr; o; o = o->parent())
            if (o == &gameObject()) return true;
        return false;
    };
    if (!content || !within(content.Get()) || !within(viewRect)) return rest;
    rest.valid = true;
    rest.boundsStamp = gameObject().boundsStamp();
    rest.shapeEpoch = LastShapeChangeEpoch();
    if (const Screen* screen = engine().services().screen) {
        rest.screenWidth = screen->width;
        rest.screenHeight = screen->height;
    }
    rest.content = content.Get();
    rest.viewport = viewRect;
    rest.movementType = movementType;
    rest.horizontal = horizontal;
    rest.vertical = vertical;
    return rest;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Taken before Glide() runs, so the frame in which a glide stops is not recorded as rest; a
    // later one is.
    const bool still = !m_dragging && m_velocity.x == 0 && m_velocity.y == 0;
    if (still && m_rest.valid && RestNow() == m_rest) return;
    m_rest.valid = false;
    const float dt = static_cast<float>(Time().deltaTime);
    const Vector2 offset = ClampOffset({});
    // A non-zero offset alone is enough, which brings content back inside after a resize. During a
    // drag the pointer decides the position.
    if (!m_dragging && (offset.x != 0 || offset.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) Glide(dt);
    if (m_dragging && inertia && dt > 0) {
        const Vector2 frameVelocity = (content->anchoredPosition - m_previousPosition) / dt;
        // Blends the new speed in to smooth out jerky frames: at dt 0.02 it counts for a fifth, so
        // 0 and 500 give 100. From dt 0.1 up it replaces the old speed.
        m_velocity = Vector2::Lerp(m_velocity, frameVelocity, std::min(1.0f, dt * 10));
    }
    m_previousPosition = content->anchoredPosition;
    const Vector2 normalized = normalizedPosition();
    if (still && offset.x == 0 && offset.y == 0) {
        // Nothing moved the content this frame. A listener below may: advancing the epoch
        // makes whatever it writes newer than this record.
        m_rest = RestNow();
        AdvanceChangeEpoch();
    }
    if (!m_hasNormalized || normalized != m_previousNormalized) {
        const bool first = !m_hasNormalized;
        m_hasNormalized = true;
        // Stored before listeners run. The first reading only sets the starting point and is not
        // reported.
        m_previousNormalized = normalized;
        if (!first) onValueChanged.Invoke(normalized);
    }
}

void ScrollRect::Glide(float dt) {
    Vector2 position = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(m_velocity, axis);
        if (inertia && dt > 0) {
            // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000
            // falls to 135 after one second, in however many frames. With inertia on and dt 0
            // neither branch runs, so the speed is kept.
            speed *= std::pow(decelerationRate, dt);
            if (std::abs(speed) < kStopSpeed) speed = 0;
            At(position, axis) += speed * dt;
        } else if (!inertia) {
            speed = 0;
        }
    }
    const Vector2 clamp = ClampOffset(position - content->anchoredPosition);
    for (int axis = 0; axis < 2; ++axis)
        if (At(clamp, axis) != 0) {
            At(position, axis) += At(clamp, axis);
            // Running into the edge ends the glide.
            At(m_velocity, axis) = 0;
        }
    SetContentPosition(position);
}

}  // namespace platform
