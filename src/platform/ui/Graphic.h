#pragma once

#include "platform/core/Component.h"
#include "platform/gfx/Geometry.h"

namespace platform {

// Something the renderer draws inside its rect transform and the event system can hit.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
};

}  // namespace platform
