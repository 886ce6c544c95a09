#pragma once

// The software renderer's hot paths, drawn straight into its RGBA32 surface with the pixels
// SDL's software renderer gives, at a fraction of its cost: the scaled copy of an opaque
// picture, a scaled or tinted blended copy of a picture (nearest texel from the middle of each target pixel, colour and
// alpha tint, straight-alpha "over") and a blended colour fill. SDL takes its generic
// per-pixel paths (a pixel-format decode per texel) for both on this surface format; these
// walk a column table, skip clear texels and write opaque ones outright.

#include <SDL2/SDL.h>

#include "platform/gfx/Texture.h"

namespace platform {

// Copies `sourceRect` of `picture` scaled to `targetRect` of `target` (RGBA32), the nearest
// texel as SDL's plain stretch picks it: the renderer's copy of an opaque video or camera
// picture, read straight from the picture without uploading it first. `sourceRect` lies
// within the picture, `targetRect` within the target (unless cut). Returns false, drawing nothing, for
// another target format.
// `mirrored`: the copy's columns run right to left (the front camera's mirror). `cut`: only
// the part of `targetRect` inside it is drawn, sampled as the whole would be (`targetRect`
// may then reach past the target).
bool CopyScaledNearest(const Texture& picture, const SDL_Rect& sourceRect, SDL_Surface& target, const SDL_Rect& targetRect,
                       bool mirrored = false, const SDL_Rect* cut = nullptr);

// Draws `source` (ARGB8888) from `sourceRect` scaled to `targetRect` over `target`
// (RGBA32), tinted by `tint` (rgb and alpha multiply the texels). `sourceRect` lies within
// the source, `targetRect` within the target (unless cut). Returns false, drawing nothing,
// for other formats. `cut`: only the part of `targetRect` inside it is drawn, sampled as
// the whole would be (`targetRect` may then reach past the target).
bool BlendScaledNearest(const SDL_Surface& source, const SDL_Rect& sourceRect, SDL_Surface& target, const SDL_Rect& targetRect,
                        SDL_Color tint, const SDL_Rect* cut = nullptr);

// Fills `rect` (within the target) of `target` (RGBA32) with `colour` blended over what is
// there, as the renderer's blended rectangle fill does. Returns false, drawing nothing, for
// another target format.
bool BlendFill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color colour);

// The pixels of an RGBA32 surface as a picture (empty for none): what a capture returns.
Texture CopyOut(SDL_Surface* surface);

}  // namespace platform
