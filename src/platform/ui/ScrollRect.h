#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/EventData.h"

namespace platform {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Clamped };

// A content rect dragged inside a viewport, with inertia after release.
//
// Positions are normalized per axis: 0 when the content's low edge (bottom, left) meets
// the viewport's, 1 when its high edge does, so vertically 1 is the top. Content that fits
// in the viewport stands at 1 and cannot be moved by position.
//
// Drags inside a scroll view follow one rule, which the event system keeps: begin, drag
// and end-drag go to the nearest drag handler up the parent chain of the pressed object
// (a button in a list has none, so its scroll view gets them), and once a drag has begun,
// the press no longer counts as a click (`eligibleForClick` goes false), so a drag that
// starts on a button scrolls and never clicks it.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
    DECLARE_COMPONENT("UI.ScrollRect")
public:
    Ref<RectTransform> content;
    // The visible area; this object's rect when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Clamped;
    bool inertia = true;
    // The share of velocity left after one second.
    float decelerationRate = 0.135f;
    Signal<Vector2> onValueChanged;

    Vector2 velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(Vector2 value) {
        SetNormalizedPosition(value.x, 0);
        SetNormalizedPosition(value.y, 1);
    }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Both rects in the content's parent space, where the content's anchored position moves.
    bool ComputeBounds(Bounds& view, Bounds& contentBounds) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // The move that brings the content, shifted by `delta`, back inside the viewport.
    Vector2 ClampOffset(Vector2 delta) const;
    bool PointerInContentParent(Vector2 screen, Vector2& local) const;
    void SetContentPosition(Vector2 anchored);
    // Carries the content on with its speed after a drag, or back inside the viewport.
    void Glide(float dt);

    Vector2 m_velocity;
    bool m_dragging = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    Vector2 m_previousNormalized;
    bool m_hasNormalized = false;

    // What a view at rest was last worked out from. While none of it changed (nothing
    // under the view moved or resized, no shape changed anywhere, same screen and
    // settings), the view is still at rest and a frame needs no bounds at all.
    struct Rest {
        bool valid = false;
        uint64_t boundsStamp = 0;
        uint64_t shapeEpoch = 0;
        int screenWidth = 0, screenHeight = 0;
        const RectTransform* content = nullptr;
        const RectTransform* viewport = nullptr;
        ScrollMovementType movementType = ScrollMovementType::Clamped;
        bool horizontal = true, vertical = true;
        friend bool operator==(const Rest&, const Rest&) = default;
    };
    Rest m_rest;
    // The rest state as it is now; invalid when the stamps do not cover the view and the
    // content (either lies outside this object).
    Rest RestNow() const;
};

}  // namespace platform
