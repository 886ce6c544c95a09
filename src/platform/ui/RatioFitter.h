#pragma once

#include "platform/ui/LayoutInput.h"

namespace platform {

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

// Keeps its rect at a width : height ratio: one side follows the other, or the rect fits
// inside (or covers) its parent, centred. Applied at once when changed and in every
// layout pass after that.
class RatioFitter : public LayoutController {
    DECLARE_COMPONENT("UI.RatioFitter")
public:
    AspectMode aspectMode() const { return m_aspectMode; }
    void SetAspectMode(AspectMode mode);
    float aspectRatio() const { return m_aspectRatio; }
    // Width divided by height; values that are not positive and finite are refused.
    void SetAspectRatio(float ratio);

    void SetLayout(int axis) override;

protected:
    void OnEnable() override;

private:
    void Apply();

    AspectMode m_aspectMode = AspectMode::None;
    float m_aspectRatio = 1.0f;
};

}  // namespace platform
