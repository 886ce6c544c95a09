#pragma once

#include "platform/ui/LayoutInput.h"
#include "platform/ui/Observed.h"

namespace platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rect to its layout size (its group's or its text's), for lists that grow
// with their rows and labels that grow with their text. The pivot decides which edge stays.
class ContentSizeFitter : public LayoutController {
    DECLARE_COMPONENT("UI.ContentSizeFitter")
public:
    Observed<FitMode> horizontalFit{*this, FitMode::Unconstrained};
    Observed<FitMode> verticalFit{*this, FitMode::Unconstrained};

    void SetLayout(int axis) override;
};

}  // namespace platform
