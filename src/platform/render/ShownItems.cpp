/*
 * Picks the items worth painting by searching back from the top of the draw order for a rectangle
 * that hides everything under it, then walking forward from there and dropping items with no
 * alpha.
 */
#include "platform/render/ShownItems.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool CoversWithOpaqueColour(const DrawItem& item, int width, int height) {
    const ImageDraw* image = item.image();
    if (!image || !image->sprite.empty() || image->ellipse || (image->filled && image->fillAmount < 1.0f)) return false;
    // Opaque once rounded to 8 bits, as the painters round it.
    if (item.clip || std::lround(std::clamp(item.color.a, 0.0f, 1.0f) * 255.0f) != 255) return false;
    const Affine2& m = item.toWorld;
    if (std::fabs(m.b) >= 1e-6f || std::fabs(m.c) >= 1e-6f || m.a <= 0 || m.d <= 0) return false;
    const Rect& r = item.rect;
    const Vector2 bottomLeft = m.Apply(r.min()), topRight = m.Apply(r.max());
    // World y points up and picture y down: on a picture 100 high, a top edge at world 90 gives y
    // = 10, which fails the test.
    const float x = bottomLeft.x, y = static_cast<float>(height) - topRight.y;
    const float w = topRight.x - bottomLeft.x, h = topRight.y - bottomLeft.y;
    if (x > 0 || y > 0 || x + w < static_cast<float>(width) || y + h < static_cast<float>(height)) return false;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y), iw = static_cast<int>(w), ih = static_cast<int>(h);
    return ix <= 0 && iy <= 0 && ix + iw >= width && iy + ih >= height;
}

std::vector<const DrawItem*> ShownItems(const DrawList& list, int width, int height) {
    size_t first = 0;
    // With no covering item found, `first` stays 0 and the whole list is considered.
    for (size_t i = list.items.size(); i-- > 0;)
        if (CoversWithOpaqueColour(list.items[i], width, height)) {
            first = i;
            break;
        }
    // These pointers refer into `list`, so it must outlive them and stay unmodified.
    std::vector<const DrawItem*> shown;
    shown.reserve(list.items.size() - first);
    for (size_t i = first; i < list.items.size(); ++i)
        if (list.items[i].color.a > 0.0f) shown.push_back(&list.items[i]);
    return shown;
}

}  // namespace platform
