#pragma once

// The renderer's fonts through SDL2_ttf, opened once per pixel size and kept for the life
// of the process: the families DejaVu Sans for the interface and Dancing Script for
// handwriting, found through fontconfig wherever the system installed them. Both SDL renderers and the text metrics of layout
// use them, so what is measured is what is drawn.

#include <SDL2/SDL_ttf.h>

#include "platform/ui/FontFace.h"

namespace platform {

// Null when no font file can be opened; a missing handwriting font gives the interface font.
TTF_Font* OpenRendererFont(int pixelSize, bool bold, FontFace face = FontFace::Sans);

}  // namespace platform
