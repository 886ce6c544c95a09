/*
 * Plays one object along its waypoints in world or anchored space, and saves and restores the
 * start in that same space, so `space` must not change in between.
 */
#include "platform/ui/TweenPath.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace platform {

TweenHandle TweenPath::CreateTween(TweenManager& tweens) {
    // Without this check the tween would be created but its callback would move nothing.
    if (waypoints.empty()) {
        Log().Warning("TweenPath on '{}' has no waypoints; nothing to play", gameObject().name());
        return nullptr;
    }
    return PathTo(tweens, RectOf(gameObject()), waypoints, duration, pathType, space);
}

void TweenPath::CaptureStart() {
    RectTransform& rect = RectOf(gameObject());
    m_start = space == PathSpace::World ? rect.position() : rect.anchoredPosition;
}

void TweenPath::RestoreStart() {
    RectTransform& rect = RectOf(gameObject());
    if (space == PathSpace::World) rect.SetPosition(m_start);
    else rect.anchoredPosition = m_start;
}

}  // namespace platform
