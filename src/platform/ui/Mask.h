#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace platform {

class GameObject;

// Clips its subtree to its rect (the axis-aligned screen bounds of it). The renderer
// draws the subtree only inside, and hit tests should skip points outside, so rows
// scrolled out of a list can neither be seen nor tapped.
class Mask : public Component {
    DECLARE_COMPONENT("UI.Mask")
public:
    // Whether the mask's own graphic is drawn too.
    bool showMaskGraphic = true;

    // The screen-space clip of an object: the overlap of the rects of every enabled mask
    // on it and above it; empty when nothing clips it. A zero-size rect hides everything.
    static std::optional<Rect> ClipRectFor(const GameObject& object);
};

}  // namespace platform
