#pragma once

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace platform {

// The root of a UI tree. A root canvas scales its reference resolution to the screen by
// width, so layouts written for 1080 x 1920 keep their proportions in any portrait window.
// Nested canvases only order and group their subtree.
class Canvas : public Component {
    DECLARE_COMPONENT("UI.Canvas")
public:
    Vector2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    bool isRootCanvas() const;
    float scaleFactor() const;
    // Screen size in pixels.
    Vector2 screenSize() const;
};

}  // namespace platform
