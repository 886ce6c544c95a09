/*
 * Walks from an object up through its parents and intersects the world bounds of the masks it
 * meets. A disabled mask, or one without a rect transform, is passed over and the walk goes on.
 */
#include "platform/ui/Mask.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::optional<Rect> Mask::ClipRectFor(const GameObject& object) {
    std::optional<Rect> clip;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const Mask* mask = o->GetComponent<Mask>();
        const RectTransform* rt = o->GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt) continue;
        const Rect bounds = rt->LocalToWorld().Bounds(rt->rect());
        clip = clip ? Intersect(*clip, bounds) : bounds;
    }
    return clip;
}

}  // namespace platform
