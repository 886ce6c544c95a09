#pragma once

#include <span>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Texture.h"

namespace platform {

// One picture of a composed frame: a texture shown at a screen rectangle (screen pixels,
// origin lower left, y up) and cut to `clip`, as a masked raw image is on screen.
struct ComposedLayer {
    const Texture* texture = nullptr;
    Rect screenRect;
    Rect clip;
    // The part of the texture shown, 0..1 with y up (a raw image's uvRect).
    Rect uv{0, 0, 1, 1};
    // Mirrored left to right (a raw image's "_Scale" -1).
    bool mirrored = false;
    // Counter-clockwise quarter turns of the picture inside its rectangle.
    int quarterTurns = 0;
};

// Draws the layers in order, back to front, into `frame` (whose size is kept), which stands
// for a screen of screenWidth x screenHeight. Nearest-pixel sampling: a recording frame is
// about the size of the pictures it is made of, so nothing better is needed at that cost.
void ComposeFrame(Texture& frame, float screenWidth, float screenHeight, std::span<const ComposedLayer> layers);

}  // namespace platform
