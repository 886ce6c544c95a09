#include "platform/ui/Mask.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
Rect ScreenBounds(const RectTransform& rt) {
    const auto corners = rt.WorldCorners();
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

std::optional<Rect> Mask::ClipRectFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Mask* mask = o->GetComponent<Mask>();
        const RectTransform* rt = o->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt) continue;
        const Rect bounds = ScreenBounds(*rt);
        clip = clip ? Intersect(*clip, bounds) : bounds;
    }
    return clip;
}

}  // namespace platform
