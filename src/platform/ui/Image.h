#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture or a plain colour; the fill amount cuts it for bars and timers.
class Image : public Graphic {
    DECLARE_COMPONENT("UI.Image")
public:
    std::string sprite;  // content-pack path of the picture; empty = plain colour
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;
    bool preserveAspect = false;
    // Cut to the ellipse inside the rect, as round avatars are; hits still use the rect.
    bool ellipse = false;
};

}  // namespace platform
