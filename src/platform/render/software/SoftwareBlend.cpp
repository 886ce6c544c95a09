/*
 * Scaled copies, tinted blends and solid fills are written straight into the bytes of a 32-bit
 * surface, and one function reads such a surface back out as a picture. Both scalers work alike: a
 * table gives the source column of each target column, a fixed-point counter gives the source row,
 * and a cut only moves the starting point in each. Nothing is kept between calls. Because the
 * pixels are written behind SDL's back, drawing still queued in an SDL renderer on the same
 * surface has to be flushed first, as the software renderer does before BlendFill.
 */
#include "platform/render/software/SoftwareBlend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {
// The source column of each target column: 16.16 steps from the middle of the first pixel,
// as SDL's blitters and stretch walk.
std::vector<int> SourceColumns(const SDL_Rect& sourceRect, const SDL_Rect& targetRect) {
    // The target width must be above zero, which both callers check first. For 2 source pixels on
    // 4 target pixels the step is 32768, half a pixel; x then runs 16384, 49152, 81920, 114688 and
    // the columns come out as 0, 0, 1, 1.
    const uint64_t step = (static_cast<uint64_t>(sourceRect.w) << 16) / static_cast<uint64_t>(targetRect.w);
    std::vector<int> columns(static_cast<size_t>(targetRect.w));
    // Starting half a step in samples the middle of each target pixel. It also keeps the last x
    // below the source width, so no column falls outside the source rectangle.
    uint64_t x = step / 2;
    for (int& column : columns) {
        column = sourceRect.x + static_cast<int>(x >> 16);
        x += step;
    }
    return columns;
}
}  // namespace

// False means only that the format does not fit; an empty rectangle or a cut that misses the
// target counts as done and returns true. Pixels are copied as whole 32-bit values, alpha
// included, with no blending.
bool CopyScaledNearest(const Texture& picture, const SDL_Rect& sourceRect, SDL_Surface& target, const SDL_Rect& targetRect, bool mirrored,
                       const SDL_Rect* cut) {
    if (!target.format || target.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    // This also keeps the divisions by the target's width and height away from zero.
    if (sourceRect.w <= 0 || sourceRect.h <= 0 || targetRect.w <= 0 || targetRect.h <= 0) return true;
    SDL_Rect drawn = targetRect;
    if (cut && !SDL_IntersectRect(&targetRect, cut, &drawn)) return true;
    // The table spans the whole target rectangle, not just the cut part, so a picture painted in
    // pieces has the same pixels as one painted at once.
    std::vector<int> columns = SourceColumns(sourceRect, targetRect);
    // The reversal comes before the cut is applied: a cut at the left edge of a mirrored copy
    // shows the right edge of the source.
    if (mirrored) std::reverse(columns.begin(), columns.end());
    // Table entries to skip on the left. With the target at x = -10 and a cut starting at 0,
    // drawing begins at entry 10.
    const int firstColumn = drawn.x - targetRect.x;
    const uint64_t stepY = (static_cast<uint64_t>(sourceRect.h) << 16) / static_cast<uint64_t>(targetRect.h);
    // Rows above the cut are stepped over by multiplication. With 2 source rows on 4 target rows
    // and a cut that starts 2 rows down, y is 16384 + 2 * 32768 = 81920, which is source row 1.
    uint64_t y = stepY / 2 + stepY * static_cast<uint64_t>(drawn.y - targetRect.y);
    for (int row = drawn.y; row < drawn.y + drawn.h; ++row, y += stepY) {
        // The row is taken from its column 0, because the table entries already include
        // sourceRect.x.
        const auto* in = reinterpret_cast<const uint32_t*>(picture.Pixel(0, sourceRect.y + static_cast<int>(y >> 16)));
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                                static_cast<size_t>(row) * static_cast<size_t>(target.pitch)) +
                    drawn.x;
        // At equal widths the step is exactly one pixel, so the columns are consecutive and the
        // row can be copied in one go. The heights may still differ, as the source row is chosen
        // separately. A mirrored row has to go through the table.
        if (sourceRect.w == targetRect.w && !mirrored) {
            std::memcpy(out, in + sourceRect.x + firstColumn, static_cast<size_t>(drawn.w) * 4);
            continue;
        }
        for (int i = 0; i < drawn.w; ++i) out[i] = in[columns[static_cast<size_t>(firstColumn) + static_cast<size_t>(i)]];
    }
    return true;
}

bool BlendScaledNearest(const SDL_Surface& source, const SDL_Rect& sourceRect, SDL_Surface& target, const SDL_Rect& targetRect,
                        SDL_Color tint, const SDL_Rect* cut) {
    // The shifts below take alpha from the top byte of a source texel, and the writes put red,
    // green, blue and alpha in that byte order, so both formats must match exactly.
    if (!source.format || !target.format || source.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        target.format->format != SDL_PIXELFORMAT_RGBA32)
        return false;
    if (sourceRect.w <= 0 || sourceRect.h <= 0 || targetRect.w <= 0 || targetRect.h <= 0) return true;
    SDL_Rect drawn = targetRect;
    if (cut && !SDL_IntersectRect(&targetRect, cut, &drawn)) return true;
    const std::vector<int> columns = SourceColumns(sourceRect, targetRect);
    const size_t firstColumn = static_cast<size_t>(drawn.x - targetRect.x);
    const uint64_t stepY = (static_cast<uint64_t>(sourceRect.h) << 16) / static_cast<uint64_t>(targetRect.h);
    const uint32_t tintR = tint.r, tintG = tint.g, tintB = tint.b, tintA = tint.a;
    // Same row stepping as in CopyScaledNearest, so a cut does not shift the sampling.
    uint64_t y = stepY / 2 + stepY * static_cast<uint64_t>(drawn.y - targetRect.y);
    for (int row = drawn.y; row < drawn.y + drawn.h; ++row, y += stepY) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source.pixels) +
                                                           static_cast<size_t>(sourceRect.y + static_cast<int>(y >> 16)) *
                                                               static_cast<size_t>(source.pitch));
        uint8_t* out = static_cast<uint8_t*>(target.pixels) + static_cast<size_t>(row) * static_cast<size_t>(target.pitch) +
                       static_cast<size_t>(drawn.x) * 4;
        for (int i = 0; i < drawn.w; ++i, out += 4) {
            const uint32_t texel = in[columns[firstColumn + static_cast<size_t>(i)]];
            // A tint of 255 leaves a channel unchanged; a texel alpha of 200 with a tint alpha of
            // 128 gives 25600 / 255, cut to 100.
            uint32_t a = (texel >> 24) * tintA / 255;
            if (a == 0) continue;  // over: a clear texel leaves the pixel as it was
            uint32_t r = ((texel >> 16) & 0xFF) * tintR / 255;
            uint32_t g = ((texel >> 8) & 0xFF) * tintG / 255;
            uint32_t b = (texel & 0xFF) * tintB / 255;
            // The general formula would give the same bytes here, since the rest is 0; the
            // shortcut just saves the work.
            if (a == 255) {
                out[0] = static_cast<uint8_t>(r);
                out[1] = static_cast<uint8_t>(g);
                out[2] = static_cast<uint8_t>(b);
                out[3] = 255;
                continue;
            }
            // Straight alpha: the texel is weighted by its alpha, what is there by the rest,
            // each product cut to whole values as SDL's blender cuts it.
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
            const uint32_t rest = 255 - a;
            // Red 200 at alpha 128 over 100 gives 100 + 127 * 100 / 255 = 100 + 49 = 149. The two
            // parts are at most a and 255 - a, so the sum fits a byte. An opaque target stays
            // opaque: 128 + 127 = 255.
            out[0] = static_cast<uint8_t>(r + rest * out[0] / 255);
            out[1] = static_cast<uint8_t>(g + rest * out[1] / 255);
            out[2] = static_cast<uint8_t>(b + rest * out[2] / 255);
            out[3] = static_cast<uint8_t>(a + rest * out[3] / 255);
        }
    }
    return true;
}

// The rectangle is not clipped here, so it must already lie within the surface. A width or height
// of zero draws nothing and still returns true.
bool BlendFill(SDL_Surface& target, const SDL_Rect& rect, SDL_Color colour) {
    if (!target.format || target.format->format != SDL_PIXELFORMAT_RGBA32) return false;
    // With alpha 0 the rest is 255 and the weighted colour is 0, so each pixel keeps its value.
    const uint32_t a = colour.a, rest = 255 - a;
    // The colour weighted by its alpha once; what is there by the rest, per pixel.
    const uint32_t r = colour.r * a / 255, g = colour.g * a / 255, b = colour.b * a / 255;
    if (a == 255) {
        // Nothing of what is there is left: the colour itself, row by row.
        const uint8_t pixel[4] = {colour.r, colour.g, colour.b, 255};
        for (int row = 0; row < rect.h; ++row) {
            uint8_t* out = static_cast<uint8_t*>(target.pixels) + static_cast<size_t>(rect.y + row) * static_cast<size_t>(target.pitch) +
                           static_cast<size_t>(rect.x) * 4;
            for (int i = 0; i < rect.w; ++i) std::memcpy(out + static_cast<size_t>(i) * 4, pixel, 4);
        }
        return true;
    }
    for (int row = 0; row < rect.h; ++row) {
        uint8_t* out = static_cast<uint8_t*>(target.pixels) + static_cast<size_t>(rect.y + row) * static_cast<size_t>(target.pitch) +
                       static_cast<size_t>(rect.x) * 4;
        for (int i = 0; i < rect.w; ++i, out += 4) {
            out[0] = static_cast<uint8_t>(rest * out[0] / 255 + r);
            out[1] = static_cast<uint8_t>(rest * out[1] / 255 + g);
            out[2] = static_cast<uint8_t>(rest * out[2] / 255 + b);
            out[3] = static_cast<uint8_t>(rest * out[3] / 255 + a);
        }
    }
    return true;
}

// The format is not checked: four bytes per pixel are copied as they stand, so the surface must be
// a 32-bit one.
Texture CopyOut(SDL_Surface* surface) {
    Texture picture;
    if (!surface) return picture;
    picture.Resize(surface->w, surface->h);
    SDL_LockSurface(surface);
    // Rows are copied one at a time because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(picture.Pixel(0, y), static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    static_cast<size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    return picture;
}

}  // namespace platform
