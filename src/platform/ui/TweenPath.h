#pragma once

#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/tween/TweenPlayer.h"
#include "platform/ui/UiTweens.h"

namespace platform {

// Moves its object from where it stands through `waypoints` over `duration`.
class TweenPath : public TweenPlayer {
    DECLARE_COMPONENT("Tween.TweenPath")
public:
    std::vector<Vector2> waypoints;
    PathType pathType = PathType::Linear;
    PathSpace space = PathSpace::World;

protected:
    TweenHandle CreateTween(TweenManager& tweens) override;
    void CaptureStart() override;
    void RestoreStart() override;

private:
    Vector2 m_start;
};

}  // namespace platform
