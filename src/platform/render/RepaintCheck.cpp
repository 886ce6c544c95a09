#include "platform/render/RepaintCheck.h"

#include "platform/render/ShownItems.h"

namespace platform {

namespace {
bool Same(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool Same(const ImageDraw& x, const ImageDraw& y) {
    return x.sprite == y.sprite && x.filled == y.filled && x.fillMethod == y.fillMethod && x.fillAmount == y.fillAmount &&
           x.preserveAspect == y.preserveAspect && x.ellipse == y.ellipse;
}

// The same texture object; whether its pixels changed is the versions' business.
bool Same(const RawImageDraw& x, const RawImageDraw& y) {
    return x.texture == y.texture && x.uvRect == y.uvRect && x.rotation == y.rotation && x.mirrored == y.mirrored;
}

// Layouts are immutable and shared by the cache: the same object is the same lines. A layout
// made again after the cache was emptied reads as a change, which only costs one paint.
bool Same(const TextDraw& x, const TextDraw& y) {
    return x.layout == y.layout && x.alignment == y.alignment && x.spriteAsset == y.spriteAsset;
}

bool Same(const DrawItem& x, const DrawItem& y) {
    if (!Same(x.toWorld, y.toWorld) || !(x.rect == y.rect) || !(x.color == y.color) || x.clip != y.clip) return false;
    if (x.content.index() != y.content.index()) return false;
    if (const ImageDraw* image = x.image()) return Same(*image, *y.image());
    if (const RawImageDraw* raw = x.rawImage()) return Same(*raw, *y.rawImage());
    return Same(*x.text(), *y.text());
}

uint64_t VersionOf(const DrawItem& item) {
    const RawImageDraw* raw = item.rawImage();
    return raw && raw->texture ? raw->texture->version : 0;
}

// Both lists as painted: only what can show counts.
std::vector<const DrawItem*> Shown(const DrawList& scene, const DrawList& overlay, int width, int height) {
    std::vector<const DrawItem*> shown = ShownItems(scene, width, height);
    const std::vector<const DrawItem*> onTop = ShownItems(overlay, width, height);
    shown.insert(shown.end(), onTop.begin(), onTop.end());
    return shown;
}

bool Touch(const PixelBox& a, const PixelBox& b) { return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h; }

// Adds `box`, merging every box it overlaps or touches into one.
void AddBox(std::vector<PixelBox>& boxes, PixelBox box) {
    if (box.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!Touch(boxes[i], box)) continue;
            box = Union(box, boxes[i]);
            boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    boxes.push_back(box);
}

// A box may cut only what is painted the same cut; the others the damage touches are held
// whole.
void HoldUncut(const std::vector<const DrawItem*>& shown, const std::vector<PixelBox>& newBoxes, std::vector<PixelBox>& boxes) {
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < shown.size() && !grown; ++i) {
            const PixelBox& box = newBoxes[i];
            if (box.empty() || CutsExactly(*shown[i])) continue;
            for (const PixelBox& damage : boxes) {
                if (Intersect(damage, box).empty() || damage.Contains(box)) continue;
                AddBox(boxes, box);
                grown = true;
                break;
            }
        }
    }
}
}  // namespace

void RepaintCheck::Keep(const std::vector<const DrawItem*>& shown, int width, int height) {
    m_valid = true;
    m_width = width;
    m_height = height;
    m_painted.items.clear();
    m_textureVersions.clear();
    m_boxes.clear();
    m_painted.items.reserve(shown.size());
    for (const DrawItem* item : shown) {
        m_painted.items.push_back(*item);
        m_textureVersions.push_back(VersionOf(*item));
        m_boxes.push_back(PaintedBox(*item, width, height));
    }
}

bool RepaintCheck::Changed(const std::vector<const DrawItem*>& shown, size_t now, size_t then) const {
    return !Same(*shown[now], m_painted.items[then]) || VersionOf(*shown[now]) != m_textureVersions[then];
}

void RepaintCheck::MarkInPlace(const std::vector<const DrawItem*>& shown, int width, int height, std::vector<PixelBox>& boxes,
                               std::vector<PixelBox>& newBoxes) const {
    // The same count: each place is compared with itself, and only changed places count.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!Changed(shown, i, i)) {
            newBoxes[i] = m_boxes[i];
            continue;
        }
        AddBox(boxes, m_boxes[i]);
        AddBox(boxes, newBoxes[i] = PaintedBox(*shown[i], width, height));
    }
}

void RepaintCheck::MarkBetween(const std::vector<const DrawItem*>& shown, int width, int height, std::vector<PixelBox>& boxes,
                               std::vector<PixelBox>& newBoxes) const {
    // Items came or went: what is the same at the start and at the end is kept, and
    // everything between, then and now, is marked.
    const size_t before = m_painted.items.size();
    size_t first = 0;
    while (first < shown.size() && first < before && !Changed(shown, first, first)) {
        newBoxes[first] = m_boxes[first];
        ++first;
    }
    size_t tail = 0;
    while (tail < shown.size() - first && tail < before - first && !Changed(shown, shown.size() - 1 - tail, before - 1 - tail)) {
        newBoxes[shown.size() - 1 - tail] = m_boxes[before - 1 - tail];
        ++tail;
    }
    for (size_t i = first; i < before - tail; ++i) AddBox(boxes, m_boxes[i]);
    for (size_t i = first; i < shown.size() - tail; ++i) {
        newBoxes[i] = PaintedBox(*shown[i], width, height);
        AddBox(boxes, newBoxes[i]);
    }
}

void RepaintCheck::KeepInPlace(const std::vector<const DrawItem*>& shown, const std::vector<PixelBox>& newBoxes) {
    // Only the places that changed are copied.
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!Changed(shown, i, i)) continue;
        m_painted.items[i] = *shown[i];
        m_textureVersions[i] = VersionOf(*shown[i]);
        m_boxes[i] = newBoxes[i];
    }
}

Repaint RepaintCheck::Check(const DrawList& scene, const DrawList& overlay, int width, int height) {
    const std::vector<const DrawItem*> shown = Shown(scene, overlay, width, height);
    if (!m_valid || width != m_width || height != m_height) {
        Keep(shown, width, height);
        return {Repaint::Kind::Whole, {}};
    }
    std::vector<PixelBox> boxes;
    std::vector<PixelBox> newBoxes(shown.size());
    const bool sameCount = shown.size() == m_painted.items.size();
    if (sameCount) MarkInPlace(shown, width, height, boxes, newBoxes);
    else MarkBetween(shown, width, height, boxes, newBoxes);
    if (boxes.empty()) {
        if (!sameCount) Keep(shown, width, height);
        return {};
    }
    HoldUncut(shown, newBoxes, boxes);
    long long area = 0;
    for (const PixelBox& box : boxes) area += box.area();
    if (sameCount) KeepInPlace(shown, newBoxes);
    else Keep(shown, width, height);
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(width) * static_cast<double>(height))
        return {Repaint::Kind::Whole, {}};
    return {Repaint::Kind::Boxes, std::move(boxes)};
}

}  // namespace platform
