#pragma once

#include "platform/render/DrawList.h"

namespace platform {

// A box of whole pixels on a picture whose rows run top down.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool Contains(const PixelBox& inner) const {
        return inner.x >= x && inner.y >= y && inner.x + inner.w <= x + w && inner.y + inner.h <= y + h;
    }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

PixelBox Intersect(const PixelBox& a, const PixelBox& b);
// The smallest box holding both (an empty one adds nothing).
PixelBox Union(const PixelBox& a, const PixelBox& b);

// Every pixel `item` may change on a `width` x `height` picture, cut to its mask and the
// picture; empty when it can change none. Generous by a pixel at each edge (the painters
// round and truncate) and, for a label, by an em (glyphs reach past the advance widths the
// layout measured).
PixelBox PaintedBox(const DrawItem& item, int width, int height);

// Whether the painters give `item`, painted cut to any box, the very pixels inside that box
// it gets painted whole. Scaled copies the renderer leaves to SDL resample a cut copy from
// another first texel, and turned or mirrored items become triangles that SDL may take for
// such copies; a repaint must hold those items whole.
bool CutsExactly(const DrawItem& item);

}  // namespace platform
