#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture or a plain colour; the fill amount cuts it for bars and timers.
class Image : public Component {
    DECLARE_COMPONENT("UI.Image")
public:
    std::string sprite;  // content-pack path of the picture; empty = plain colour
    Color color;
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace platform
