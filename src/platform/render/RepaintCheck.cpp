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
}  // namespace

bool RepaintCheck::NeedsPaint(const DrawList& scene, const DrawList& overlay, int width, int height) {
    const std::vector<const DrawItem*> shown = Shown(scene, overlay, width, height);
    bool unchanged = m_valid && width == m_width && height == m_height && shown.size() == m_painted.size();
    for (size_t i = 0; unchanged && i < shown.size(); ++i)
        unchanged = Same(*shown[i], m_painted[i]) && VersionOf(*shown[i]) == m_textureVersions[i];
    if (unchanged) return false;
    m_valid = true;
    m_width = width;
    m_height = height;
    m_painted.clear();
    m_textureVersions.clear();
    for (const DrawItem* item : shown) {
        m_painted.push_back(*item);
        m_textureVersions.push_back(VersionOf(*item));
    }
    return true;
}

}  // namespace platform
