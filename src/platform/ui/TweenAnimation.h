#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/tween/TweenPlayer.h"

namespace platform {

enum class TweenAnimationType { Move, LocalMove, AnchorMove, Scale, Fade, Color, Rotate };

// One tween of its own object, chosen by `animationType`: Move (world position), LocalMove,
// AnchorMove and Scale go to `endVector`; Fade (the object's canvas group, else its
// graphic) and Rotate (degrees) go to `endFloat`; Color goes to `endColor`.
class TweenAnimation : public TweenPlayer {
    DECLARE_COMPONENT("Tween.TweenAnimation")
public:
    TweenAnimationType animationType = TweenAnimationType::Move;
    Vector2 endVector;
    float endFloat = 0.0f;
    Color endColor;

protected:
    TweenHandle CreateTween(TweenManager& tweens) override;
    void CaptureStart() override;
    void RestoreStart() override;

private:
    Vector2 m_startVector;
    float m_startFloat = 0.0f;
    Color m_startColor;
};

}  // namespace platform
