#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Observed.h"

namespace platform {

class Canvas;

// Placement of a UI object inside its parent's rectangle. The anchors (0..1 of the parent
// rect) default to the parent's centre, so `anchoredPosition` is the offset of the pivot
// from the parent's centre; with stretched anchors the size follows the parent's.
// World space is screen pixels, origin at the lower left, y up: a root canvas maps its
// reference resolution onto the screen.
class RectTransform : public Component {
    DECLARE_COMPONENT("UI.RectTransform")
public:
    // Written like plain values; a write tells the object, so layouts and the draw walk
    // look again only where something changed.
    ObservedVector2<FieldChange::Shape> anchorMin{*this, {0.5f, 0.5f}};
    ObservedVector2<FieldChange::Shape> anchorMax{*this, {0.5f, 0.5f}};
    ObservedVector2<FieldChange::Placement> anchoredPosition{*this};
    ObservedVector2<FieldChange::Shape> sizeDelta{*this, {100, 100}};
    ObservedVector2<FieldChange::Shape> pivot{*this, {0.5f, 0.5f}};
    ObservedVector2<FieldChange::Placement> localScale{*this, {1, 1}};
    Observed<float, FieldChange::Placement> localRotation{*this, 0.0f};  // degrees, counter-clockwise

    // Anchors and size in one go: stretch to fill the parent, with optional insets.
    void StretchToParent(float inset = 0);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The pivot's position in the parent's local space.
    Vector2 localPosition() const;
    Affine2 LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    // The pivot in world space; setting it moves `anchoredPosition`.
    Vector2 position() const { return LocalToWorld().Apply({0, 0}); }
    void SetPosition(Vector2 world);
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const { return WorldToLocal().Apply(screenPoint); }

    RectTransform* parentRect() const;

    // For walks that go down the tree and already know the parent's placement: the rect
    // and the map to world space from the parent's rect and map, without looking up.
    Rect RectIn(const Rect& parentRect) const;
    Affine2 LocalToWorldIn(const Affine2& parentWorld, const Rect& parentRect) const;
    // The root canvas on this object, if it is one.
    const Canvas* rootCanvas() const { return Linked().rootCanvas; }

    // Where what is drawn can reach, in some rect's own space.
    struct Extent {
        enum class Kind : uint8_t { Nothing, Box, Anywhere };
        Kind kind = Kind::Nothing;
        Rect box;
    };
    // The draw walk's memo of what this object and each child's subtree can draw, in this
    // rect's space, so that rows far outside a mask are passed over without a visit. It
    // holds while nothing below moved or changed (the object's bounds stamp) and this
    // rect's size stays.
    struct DrawExtents {
        uint64_t stamp = ~uint64_t{0};
        Rect rect;
        Extent whole;
        std::vector<Extent> children;
    };
    mutable DrawExtents drawExtents;
    // The draw walk's memo of whether a canvas group below this object ignores the groups
    // above it (so a faded-out subtree may still show that part); it holds while nothing
    // below changed what layouts read, activity, components and groups included (the
    // object's layout stamp). A hidden screen of many rows is then passed over at once.
    struct GroupsBelow {
        uint64_t stamp = ~uint64_t{0};
        bool ignoringParents = false;
    };
    mutable GroupsBelow groupsBelow;

private:
    struct LinkCache {
        uint64_t epoch = 0;
        RectTransform* parent = nullptr;
        const Canvas* rootCanvas = nullptr;
    };
    // What the placement was worked out from; equal inputs give the cached placement.
    struct Inputs {
        float values[13] = {};
        float screen[3] = {};
        uint64_t parentRevision = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    struct Placement {
        bool valid = false;
        Inputs inputs;
        Rect rect;
        Affine2 toWorld;
        uint64_t revision = 0;
    };
    const LinkCache& Linked() const;
    const Placement& Resolve() const;
    Vector2 LocalPositionIn(const Rect& parentRect) const;

    mutable LinkCache m_links;
    mutable Placement m_placement;
};

// The rect transform of an object, added on first use; plain objects act as a full-size
// pass-through of their parent's rectangle.
RectTransform& RectOf(GameObject& object);

}  // namespace platform
