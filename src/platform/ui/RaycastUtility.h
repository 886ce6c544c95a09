#pragma once

#include <optional>

#include "platform/gfx/Geometry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// Coordinate conversions for hit tests. The UI world is the screen itself (pixels, origin
// lower left, y up), so world and screen points are the same; the functions exist so
// callers say which space they mean.

// The screen point in the rect's local space (relative to its pivot); empty when the rect
// is scaled to nothing and no point maps onto it.
inline std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint) {
    const Affine2 m = rect.LocalToWorld();
    if (m.a * m.d - m.b * m.c == 0) return std::nullopt;
    return rect.ScreenPointToLocalPoint(screenPoint);
}

inline bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().Contains(*local);
}

inline Vector2 WorldToScreenPoint(Vector2 worldPoint) { return worldPoint; }
// The world point at depth 0 under a screen point.
inline Vector2 ScreenToWorldPoint(Vector2 screenPoint) { return screenPoint; }

}  // namespace platform
