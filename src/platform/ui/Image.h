#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace platform {

// A sprite path with this prefix names a picture the user gave the app, kept in its data
// folder ("user:callers/face.png"), rather than one of the content pack.
inline constexpr std::string_view kUserPicturePrefix = "user:";

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture or a plain colour; the fill amount cuts it for bars and timers.
class Image : public Graphic {
    DECLARE_COMPONENT("UI.Image")
public:
    std::string sprite;  // content-pack path of the picture (or kUserPicturePrefix + a data-folder path); empty = plain colour
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool filled = false;
    bool preserveAspect = false;
    // Cut to the ellipse inside the rect, as round avatars are; hits still use the rect.
    bool ellipse = false;
};

}  // namespace platform
