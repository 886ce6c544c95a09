#pragma once

// The software renderer's two hot paths, drawn straight into its RGBA32 surface with the
// pixels SDL's software renderer gives, at a fraction of its cost: a scaled or tinted
// blended copy of a picture (nearest texel from the middle of each target pixel, colour and
// alpha tint, straight-alpha "over") and a blended colour fill. SDL takes its generic
// per-pixel paths (a pixel-format decode per texel) for both on this surface format; these
// walk a column table, skip clear texels and write opaque ones outright.

#include <SDL2/SDL.h>

namespace platform {

// Draws `source` (ARGB8888) from `sourceRect` scaled to `targetRect` over `target`
// (RGBA32), tinted by `tint` (rgb and alpha multiply the texels). `sourceRect` lies within
// the source, `targetRect` within the target. Returns false, drawing nothing, for other
// formats.
bool BlendScaledNearest(const SDL_Surface& source, const SDL_Rect& sourceRect, SDL_Surface& target, const SDL_Rect& targetRect,
                        SDL_Color tint);

// Fills `rect` (within the target) of `target` (RGBA32) with `colour` blended over what is
// there, as the renderer's blended rectangle fill does. Returns false, drawing nothing, for
// another target format.
bool BlendFill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color colour);

}  // namespace platform
