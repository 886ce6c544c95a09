#pragma once

// The renderer's font, DejaVu Sans (fonts-dejavu-core) through SDL2_ttf, opened once per
// pixel size and kept for the life of the process. Both SDL renderers and the text
// metrics of layout use it, so what is measured is what is drawn.

#include <SDL2/SDL_ttf.h>

namespace platform {

// Null when the font file cannot be opened.
TTF_Font* OpenRendererFont(int pixelSize, bool bold);

}  // namespace platform
