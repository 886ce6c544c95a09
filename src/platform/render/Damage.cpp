#include "platform/render/Damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Far outside any picture, yet safe to add a picture's size to.
constexpr float kFar = 1e8f;

int Floor(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar))); }
int Ceil(float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar))); }

bool Unturned(const Affine2& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0; }

// The local rect an item may paint in: its own, and for a label the block of its lines
// (which may spill out of the rect) with an em around it.
Rect LocalExtent(const DrawItem& item) {
    const TextDraw* text = item.text();
    if (!text || !text->layout) return item.rect;
    const TextLayout& layout = *text->layout;
    Rect block = TextBlockRect(item.rect, {layout.width, layout.height}, text->alignment);
    const float x0 = std::min(block.x, item.rect.x), y0 = std::min(block.y, item.rect.y);
    const float x1 = std::max(block.x + block.width, item.rect.x + item.rect.width);
    const float y1 = std::max(block.y + block.height, item.rect.y + item.rect.height);
    const float em = std::max(layout.fontSize, layout.lineHeight);
    return {x0 - em, y0 - em, x1 - x0 + 2 * em, y1 - y0 + 2 * em};
}
}  // namespace

PixelBox PaintedBox(const DrawItem& item, int width, int height) {
    const Rect bounds = item.toWorld.Bounds(LocalExtent(item));
    if (!std::isfinite(bounds.x) || !std::isfinite(bounds.y) || !std::isfinite(bounds.width) || !std::isfinite(bounds.height))
        return {0, 0, width, height};
    const float top = static_cast<float>(height) - (bounds.y + bounds.height);
    const int x0 = Floor(bounds.x) - 1, y0 = Floor(top) - 1;
    const int x1 = Ceil(bounds.x + bounds.width) + 1, y1 = Ceil(top + bounds.height) + 1;
    PixelBox box = Intersect(PixelBox{x0, y0, x1 - x0, y1 - y0}, PixelBox{0, 0, width, height});
    if (item.clip) {
        // The clip box exactly as the painters hand it to SDL.
        const Rect& c = *item.clip;
        if (c.width <= 0 || c.height <= 0) return {};
        const PixelBox cut{Floor(c.x), Floor(static_cast<float>(height) - (c.y + c.height)), Ceil(c.width), Ceil(c.height)};
        box = Intersect(box, cut);
    }
    return box;
}

bool CutsExactly(const DrawItem& item) {
    if (!Unturned(item.toWorld)) return false;
    if (const ImageDraw* image = item.image()) {
        // A radial fill is a fan of triangles, two of which may form a rectangle.
        return !image->filled || image->fillAmount >= 1.0f || image->fillMethod == FillMethod::Horizontal ||
               image->fillMethod == FillMethod::Vertical;
    }
    if (const RawImageDraw* raw = item.rawImage()) {
        if (raw->rotation != 0 || raw->mirrored) return false;
        // No picture yet: its plain colour.
        if (!raw->texture) return true;
        const Rect& uv = raw->uvRect;
        // Only an opaque picture at full tint is copied by the renderer's own copy.
        return raw->texture->opaque && item.color.r >= 1.0f && item.color.g >= 1.0f && item.color.b >= 1.0f && item.color.a >= 1.0f &&
               uv.width > 0 && uv.height > 0 && uv.x >= 0 && uv.y >= 0 && uv.x + uv.width <= 1 && uv.y + uv.height <= 1;
    }
    return true;
}

}  // namespace platform
