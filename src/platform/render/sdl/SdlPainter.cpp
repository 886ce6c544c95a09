#include "platform/render/sdl/SdlPainter.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Damage.h"
#include "platform/render/PictureHeader.h"
#include "platform/render/ShownItems.h"
#include "platform/render/sdl/SdlFonts.h"
#include "platform/render/software/SoftwareBlend.h"
#include "platform/storage/Files.h"

namespace platform {

namespace {
constexpr uint64_t kKeepUnusedFrames = 300;
constexpr float kPi = 3.14159265358979f;

SDL_Rect ToSdlRect(const PixelBox& box) { return {box.x, box.y, box.w, box.h}; }

SDL_Color ToSdl(Color c) {
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Where a ray from `centre` at `angle` (radians, counter-clockwise from +x) leaves `r`.
Vector2 RayToRectEdge(Vector2 centre, float angle, const Rect& r) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = std::numeric_limits<float>::infinity();
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - centre.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - centre.y) / dy);
    if (!std::isfinite(t) || t < 0) t = 0;
    return {centre.x + dx * t, centre.y + dy * t};
}

// A sector of `r` as a triangle fan around `centre`, from `start` turning clockwise by
// `sweep` radians. The rectangle's corners inside the sector are fan points too, so the
// fan covers the sector exactly.
void RadialFan(const Rect& r, Vector2 centre, float start, float sweep, std::vector<Vector2>& triangles) {
    if (sweep <= 0) return;
    std::vector<float> angles{start, start - sweep};
    const Vector2 corners[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
    for (const Vector2& corner : corners) {
        const Vector2 d = corner - centre;
        if (d.Length() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x);
        // Bring the corner's angle into (start - 2pi, start].
        while (a > start) a -= 2 * kPi;
        while (a <= start - 2 * kPi) a += 2 * kPi;
        if (a < start && a > start - sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end(), std::greater<float>());
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(RayToRectEdge(centre, angles[i], r));
        triangles.push_back(RayToRectEdge(centre, angles[i + 1], r));
    }
}

Rect FitAspect(const Rect& r, float aspect) {
    if (aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) / 2, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) / 2, r.width, h};
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, PictureFolders folders, Logger* log, SDL_Surface* softwareTarget)
    : m_renderer(renderer), m_folders(std::move(folders)), m_log(log), m_softwareTarget(softwareTarget) {}

SdlPainter::~SdlPainter() {
    for (auto& [path, cached] : m_sprites) Release(cached);
    for (auto& [key, cached] : m_glyphs) Release(cached);
    for (auto& [key, raw] : m_raw)
        if (raw.texture.texture) SDL_DestroyTexture(raw.texture.texture);
}

// An item's clip rectangle on the screen, cut to the whole view; false when nothing of it
// shows.
bool SdlPainter::ClipMask(const Rect& clip, const SDL_Rect& whole, SDL_Rect& mask) const {
    if (clip.width <= 0 || clip.height <= 0) return false;
    SDL_Rect box{static_cast<int>(std::floor(clip.x)),
                 static_cast<int>(std::floor(static_cast<float>(m_screenHeight) - (clip.y + clip.height))),
                 static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
    return SDL_IntersectRect(&box, &whole, &mask);
}

void SdlPainter::Paint(const DrawList& list, int screenHeight, const PixelBox* cut) {
    ++m_frame;
    m_screenHeight = screenHeight;
    // What lies under an opaque full-screen rectangle (the screens under a full-screen one)
    // cannot show: painting starts at the last such rectangle.
    SDL_Rect view{0, 0, 0, 0};
    SDL_RenderGetViewport(m_renderer, &view);
    const SDL_Rect whole{0, 0, view.w, view.h};
    SDL_Rect part = whole;
    if (const SDL_Rect box = cut ? ToSdlRect(*cut) : whole; !SDL_IntersectRect(&whole, &box, &part)) return;
    for (const DrawItem* shown : ShownItems(list, view.w, view.h)) {
        const DrawItem& item = *shown;
        // Outside the part being painted an item changes nothing.
        if (cut && Intersect(PaintedBox(item, view.w, view.h), *cut).empty()) continue;
        SDL_Rect mask = whole;
        if (item.clip && !ClipMask(*item.clip, whole, mask)) continue;
        // Every path cuts to the mask and the part alike: the copies and blends of our own
        // sample as if uncut, and SDL is handed the same box as its clip.
        if (!SDL_IntersectRect(&mask, &part, &m_drawBox)) continue;
        const bool clipped = item.clip || cut;
        if (clipped) SDL_RenderSetClipRect(m_renderer, &m_drawBox);
        if (const ImageDraw* image = item.image()) PaintImage(item, *image);
        else if (const RawImageDraw* raw = item.rawImage()) PaintRawImage(item, *raw);
        else if (const TextDraw* text = item.text()) PaintText(item, *text);
        if (clipped) SDL_RenderSetClipRect(m_renderer, nullptr);
    }
    Evict();
}

void SdlPainter::DrawTriangles(const std::vector<Vector2>& world, const std::vector<Vector2>& uv, SDL_Texture* texture, Color color) {
    if (world.empty()) return;
    const SDL_Color c = ToSdl(color);
    std::vector<SDL_Vertex> vertices(world.size());
    for (size_t i = 0; i < world.size(); ++i) {
        vertices[i].position = {world[i].x, static_cast<float>(m_screenHeight) - world[i].y};
        vertices[i].color = c;
        vertices[i].tex_coord = i < uv.size() ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
    }
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlPainter::DrawRect(Vector2 topLeft, Vector2 bottomRight, Rect uv, SDL_Texture* texture, Color color) {
    const SDL_FRect dst{topLeft.x, static_cast<float>(m_screenHeight) - topLeft.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    const SDL_Color c = ToSdl(color);
    if (!texture) {
        if (m_softwareTarget) {
            // Whole pixels as SDL's software renderer takes them, cut to the clip box.
            const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), std::max(static_cast<int>(dst.w), 1),
                                 std::max(static_cast<int>(dst.h), 1)};
            SDL_Rect cut{0, 0, 0, 0};
            if (!SDL_IntersectRect(&whole, &m_drawBox, &cut)) return;
            SDL_RenderFlush(m_renderer);
            if (BlendFill(*m_softwareTarget, cut, c)) return;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    // A negative uv size is a mirrored picture: the copy flips instead.
    int flip = SDL_FLIP_NONE;
    if (uv.width < 0) {
        uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uv.height < 0) {
        uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
        flip |= SDL_FLIP_VERTICAL;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(w))),
                       static_cast<int>(std::lround(uv.y * static_cast<float>(h))),
                       std::max(1, static_cast<int>(std::lround(uv.width * static_cast<float>(w)))),
                       std::max(1, static_cast<int>(std::lround(uv.height * static_cast<float>(h))))};
    if (flip == SDL_FLIP_NONE && BlendIntoTarget(texture, src, dst, c)) return;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(m_renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool SdlPainter::BlendIntoTarget(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, SDL_Color tint) {
    if (!m_softwareTarget) return false;
    const auto found = m_pixels.find(texture);
    if (found == m_pixels.end()) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
    if (SDL_GetTextureScaleMode(texture, &scale) != 0 || scale != SDL_ScaleModeNearest) return false;
    // Whole pixels as SDL's software renderer takes them from the float rect.
    const SDL_Rect target{static_cast<int>(destination.x), static_cast<int>(destination.y), static_cast<int>(destination.w),
                          static_cast<int>(destination.h)};
    if (target.w <= 0 || target.h <= 0) return false;
    // A plain copy at its own size goes through SDL's own fast blender, which SDL cuts exactly.
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    if (!tinted && source.w == target.w && source.h == target.h) return false;
    const SDL_Surface& pixels = *found->second;
    if (source.x < 0 || source.y < 0 || source.x + source.w > pixels.w || source.y + source.h > pixels.h) return false;
    // What SDL has queued lands first.
    SDL_RenderFlush(m_renderer);
    return BlendScaledNearest(pixels, source, *m_softwareTarget, target, tint, &m_drawBox);
}

SdlPainter::CachedTexture SdlPainter::Keep(SDL_Surface* surface) {
    CachedTexture cached;
    cached.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    if (!cached.texture) return cached;
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    // The same texel values in the one layout BlendScaledNearest reads (a channel reorder).
    if (m_softwareTarget && (cached.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)))
        m_pixels[cached.texture] = cached.pixels;
    return cached;
}

void SdlPainter::Release(CachedTexture& cached) {
    if (cached.texture) {
        m_pixels.erase(cached.texture);
        SDL_DestroyTexture(cached.texture);
    }
    if (cached.pixels) SDL_FreeSurface(cached.pixels);
    cached.texture = nullptr;
    cached.pixels = nullptr;
}

void SdlPainter::DrawQuad(const Affine2& toWorld, Rect local, Rect uv, SDL_Texture* texture, Color color) {
    // uv: x, y of the top-left texel corner, then width and height, in 0..1 of the texture.
    const Vector2 bl = toWorld.Apply(local.min()), tl = toWorld.Apply({local.x, local.y + local.height});
    const Vector2 tr = toWorld.Apply(local.max()), br = toWorld.Apply({local.x + local.width, local.y});
    const Vector2 uvTl{uv.x, uv.y}, uvTr{uv.x + uv.width, uv.y}, uvBl{uv.x, uv.y + uv.height}, uvBr{uv.x + uv.width, uv.y + uv.height};
    if (std::fabs(toWorld.b) < 1e-6f && std::fabs(toWorld.c) < 1e-6f) {
        if (toWorld.a > 0 && toWorld.d > 0 && uv.width > 0 && uv.height > 0) {
            // Unturned and unmirrored (in place and in the texture): a plain copy. SDL's
            // software triangles read past the texture when a small picture is stretched
            // over the whole screen.
            DrawRect(tl, br, uv, texture, color);
            return;
        }
        DrawTriangles({bl, tl, tr, bl, tr, br}, {uvBl, uvTl, uvTr, uvBl, uvTr, uvBr}, texture, color);
        return;
    }
    // NOTE: SDL turns a textured two-triangle rectangle into a plain copy, which loses a
    // quarter turn; a fan around the centre keeps turned pictures as triangles.
    const Vector2 mid = (bl + tr) * 0.5f, uvMid = (uvBl + uvTr) * 0.5f;
    DrawTriangles({mid, bl, tl, mid, tl, tr, mid, tr, br, mid, br, bl},
                  {uvMid, uvBl, uvTl, uvMid, uvTl, uvTr, uvMid, uvTr, uvBr, uvMid, uvBr, uvBl}, texture, color);
}

void SdlPainter::PaintImage(const DrawItem& item, const ImageDraw& image) {
    CachedTexture* sprite = image.sprite.empty() ? nullptr : Sprite(image.sprite);
    Rect r = item.rect;
    if (image.preserveAspect && sprite && sprite->height > 0)
        r = FitAspect(r, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
    if (r.width <= 0 || r.height <= 0) return;
    if (sprite) {
        const Vector2 origin = item.toWorld.Apply(r.min());
        const Vector2 across = item.toWorld.Apply({r.x + r.width, r.y}) - origin;
        const Vector2 up = item.toWorld.Apply({r.x, r.y + r.height}) - origin;
        sprite = Sprite(image.sprite, {std::hypot(across.x, across.y), std::hypot(up.x, up.y)});
    }
    SDL_Texture* texture = sprite ? sprite->texture : nullptr;

    auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1.0f - (p.y - r.y) / r.height}; };
    if (image.ellipse) {
        // A fan of small triangles, none spanning more than a sliver of the picture.
        constexpr int kSegments = 64;
        const Vector2 c = r.center();
        std::vector<Vector2> world, uv;
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2 * kPi * static_cast<float>(i) / kSegments, a1 = 2 * kPi * static_cast<float>(i + 1) / kSegments;
            for (const Vector2 p : {c, Vector2{c.x + std::cos(a0) * r.width / 2, c.y + std::sin(a0) * r.height / 2},
                                    Vector2{c.x + std::cos(a1) * r.width / 2, c.y + std::sin(a1) * r.height / 2}}) {
                world.push_back(item.toWorld.Apply(p));
                uv.push_back(uvOf(p));
            }
        }
        DrawTriangles(world, uv, texture, item.color);
        return;
    }
    if (!image.filled || image.fillAmount >= 1.0f) {
        DrawQuad(item.toWorld, r, {0, 0, 1, 1}, texture, item.color);
        return;
    }
    const float f = image.fillAmount;
    if (f <= 0.0f) return;
    switch (image.fillMethod) {
    case FillMethod::Horizontal: DrawQuad(item.toWorld, {r.x, r.y, r.width * f, r.height}, {0, 0, f, 1}, texture, item.color); return;
    case FillMethod::Vertical: DrawQuad(item.toWorld, {r.x, r.y, r.width, r.height * f}, {0, 1 - f, 1, f}, texture, item.color); return;
    default: break;
    }
    std::vector<Vector2> local;
    switch (image.fillMethod) {
    case FillMethod::Radial90: RadialFan(r, r.min(), kPi / 2, f * kPi / 2, local); break;
    case FillMethod::Radial180: RadialFan(r, {r.x + r.width / 2, r.y}, kPi, f * kPi, local); break;
    default: RadialFan(r, r.center(), kPi / 2, f * 2 * kPi, local); break;
    }
    std::vector<Vector2> world, uv;
    for (const Vector2& p : local) {
        world.push_back(item.toWorld.Apply(p));
        uv.push_back(uvOf(p));
    }
    DrawTriangles(world, uv, texture, item.color);
}

bool SdlPainter::CopyIntoTarget(const DrawItem& item, const Texture& picture, const Affine2& toWorld, Rect uv) {
    if (!m_softwareTarget || !picture.opaque || picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4)
        return false;
    const SDL_Color c = ToSdl(item.color);
    if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    // Unturned, as DrawQuad copies it, with the rects DrawRect gives SDL. A mirrored one (the
    // front camera) is the same copy with its columns the other way round, where DrawQuad
    // would hand SDL two triangles: an edge column may fall to the other side, the picture
    // is the same at ten times less cost.
    if (std::fabs(toWorld.b) >= 1e-6f || std::fabs(toWorld.c) >= 1e-6f || toWorld.a == 0 || toWorld.d <= 0 || uv.width <= 0 ||
        uv.height <= 0)
        return false;
    const bool mirrored = toWorld.a < 0;
    const Rect& r = item.rect;
    Vector2 tl = toWorld.Apply({r.x, r.y + r.height}), br = toWorld.Apply({r.x + r.width, r.y});
    if (mirrored) std::swap(tl.x, br.x);
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    const SDL_Rect source{static_cast<int>(std::lround(uv.x * w)), static_cast<int>(std::lround(uv.y * h)),
                          std::max(1, static_cast<int>(std::lround(uv.width * w))),
                          std::max(1, static_cast<int>(std::lround(uv.height * h)))};
    if (source.x < 0 || source.y < 0 || source.x + source.w > picture.width || source.y + source.h > picture.height) return false;
    const SDL_Rect target{static_cast<int>(tl.x), static_cast<int>(static_cast<float>(m_screenHeight) - tl.y),
                          static_cast<int>(br.x - tl.x), static_cast<int>(tl.y - br.y)};
    if (target.w <= 0 || target.h <= 0) return false;
    // Cut by our own copy too, sampled as the whole would be: SDL resamples a cut scaled copy
    // from another first texel.
    SDL_RenderFlush(m_renderer);
    return CopyScaledNearest(picture, source, *m_softwareTarget, target, mirrored, &m_drawBox);
}

void SdlPainter::PaintRawImage(const DrawItem& item, const RawImageDraw& image) {
    // UV rects count from the bottom; texture rows run top down.
    const Rect uv{image.uvRect.x, 1.0f - (image.uvRect.y + image.uvRect.height), image.uvRect.width, image.uvRect.height};
    const Vector2 centre = item.rect.center();
    Affine2 turn = Affine2::Translate(centre) * Affine2::Rotate(image.rotation * 180.0f / kPi) * Affine2::Translate(centre * -1.0f);
    // A mirror flips the quad about its centre rather than the texture coordinates: the
    // software rasteriser crashes on a texture walked backwards across a large quad.
    if (image.mirrored) turn = turn * Affine2::Translate(centre) * Affine2::Scale({-1, 1}) * Affine2::Translate(centre * -1.0f);
    // A software target copies an opaque picture straight from its pixels: no upload.
    if (image.texture && CopyIntoTarget(item, *image.texture, item.toWorld * turn, uv)) return;
    CachedTexture* raw = image.texture ? Raw(image.texture) : nullptr;
    if (!raw) {
        // No picture yet: a raw image shows its colour, as an empty texture would.
        DrawQuad(item.toWorld, item.rect, {0, 0, 1, 1}, nullptr, item.color);
        return;
    }
    // An opaque picture at full opacity is copied rather than blended: the same pixels, and
    // SDL's software renderer then scales it with its plain stretch instead of its per-pixel
    // blender, several times faster.
    SDL_SetTextureBlendMode(raw->texture, image.texture->opaque && ToSdl(item.color).a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    DrawQuad(item.toWorld * turn, item.rect, uv, raw->texture, item.color);
}

namespace {
// The top of a text's block of lines, and the left of one of its lines, in local units.
float BlockTop(TextAlignment alignment, const Rect& r, const TextLayout& layout) {
    switch (alignment) {
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right: return r.y + r.height / 2 + layout.height / 2;
    case TextAlignment::BottomLeft:
    case TextAlignment::Bottom:
    case TextAlignment::BottomRight: return r.y + layout.height;
    default: return r.y + r.height;
    }
}

float LineLeft(TextAlignment alignment, const Rect& r, const LaidOutLine& line) {
    switch (alignment) {
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom: return r.x + (r.width - line.width) / 2;
    case TextAlignment::TopRight:
    case TextAlignment::Right:
    case TextAlignment::BottomRight: return r.x + r.width - line.width;
    default: return r.x;
    }
}
}  // namespace

// A picture of the text's sprite set inside a line; a faint square stands for one the set
// does not hold.
void SdlPainter::PaintInlineSprite(const Affine2& m, const std::vector<std::string>& spriteSet, size_t index, const Rect& box,
                                   Color color) {
    CachedTexture* picture = index < spriteSet.size() && !spriteSet[index].empty() ? Sprite(spriteSet[index]) : nullptr;
    if (picture) {
        DrawQuad(m, box, {0, 0, 1, 1}, picture->texture, {1, 1, 1, color.a});
        return;
    }
    const float size = box.width;
    DrawQuad(m, {box.x + size * 0.1f, box.y + size * 0.1f, size * 0.8f, size * 0.8f}, {0, 0, 1, 1}, nullptr,
             {color.r, color.g, color.b, color.a * 0.5f});
}

void SdlPainter::PaintText(const DrawItem& item, const TextDraw& text) {
    if (!text.layout || text.layout->lines.empty()) return;
    const TextLayout& layout = *text.layout;
    std::vector<std::string> spriteSet;
    const Affine2& m = item.toWorld;
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (scale <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout.fontSize * scale)));
    const Rect& r = item.rect;

    const float top = BlockTop(text.alignment, r, layout);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const LaidOutLine& line = layout.lines[i];
        const float lineTop = top - static_cast<float>(i) * layout.lineHeight;
        const float left = LineLeft(text.alignment, r, line);
        for (const LaidOutPiece& piece : line.pieces) {
            const Color color = piece.run.ColorOn(item.color);
            if (piece.run.sprite >= 0) {
                const float size = layout.fontSize;
                const Rect box{left + piece.x, lineTop - (layout.lineHeight + size) / 2, size, size};
                if (spriteSet.empty()) spriteSet = SplitSpriteSet(text.spriteAsset);
                PaintInlineSprite(m, spriteSet, static_cast<size_t>(piece.run.sprite), box, color);
                continue;
            }
            CachedTexture* glyphs = Glyphs(piece.run.text, pixelSize, piece.run.bold, piece.run.face);
            if (!glyphs) continue;
            const float width = static_cast<float>(glyphs->width) / scale;
            const float height = static_cast<float>(glyphs->height) / scale;
            const Rect box{left + piece.x, lineTop - height, width, height};
            DrawQuad(m, box, {0, 0, 1, 1}, glyphs->texture, color);
        }
    }
}

namespace {
// Reads a picture through the bounded reader and checks the size its header declares
// before SDL_image decodes it, so a small file cannot claim gigabytes of pixels.
SDL_Surface* LoadPicture(const std::filesystem::path& file, std::string& problem) {
    const files::FileRead read = files::ReadFile(file, kMaxPictureFileBytes);
    if (!read.bytes) {
        problem = read.problem;
        return nullptr;
    }
    const PictureCheck check = CheckPictureHeader(*read.bytes);
    if (!check.problem.empty()) {
        problem = check.problem;
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(read.bytes->data(), static_cast<int>(read.bytes->size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) problem = IMG_GetError();
    return surface;
}
}  // namespace

SdlPainter::CachedTexture* SdlPainter::Sprite(const std::string& path) {
    auto it = m_sprites.find(path);
    if (it == m_sprites.end()) {
        CachedTexture cached;
        const std::filesystem::path file = m_folders.Resolve(path);
        if (file.empty()) {
            if (m_log) m_log->Error("Picture path '{}' is not a content-pack path; drawn as plain colour", path);
        } else if (std::string problem; SDL_Surface* surface = LoadPicture(file, problem)) {
            cached = Keep(surface);
            SDL_FreeSurface(surface);
        } else if (m_log) {
            m_log->Error("Cannot load the picture '{}': {}; drawn as plain colour", path, problem);
        }
        it = m_sprites.emplace(path, cached).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : nullptr;
}

namespace {
// Half the size (rounded down, at least one texel), each texel the average of the 2 x 2
// below it weighted by their alpha, so clear texels add no dark fringe to an edge.
SDL_Surface* HalfSize(const SDL_Surface& source) {
    const int width = std::max(1, source.w / 2), height = std::max(1, source.h / 2);
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!half) return nullptr;
    auto row = [](const SDL_Surface& surface, int y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) +
                                                 static_cast<size_t>(y) * static_cast<size_t>(surface.pitch));
    };
    // An odd last row or column pairs with itself.
    for (int y = 0; y < height; ++y) {
        const uint32_t* top = row(source, std::min(2 * y, source.h - 1));
        const uint32_t* bottom = row(source, std::min(2 * y + 1, source.h - 1));
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(half->pixels) + static_cast<size_t>(y) * static_cast<size_t>(half->pitch));
        for (int x = 0; x < width; ++x) {
            const int left = std::min(2 * x, source.w - 1), next = std::min(2 * x + 1, source.w - 1);
            const uint32_t texels[4] = {top[left], top[next], bottom[left], bottom[next]};
            if ((texels[0] & texels[1] & texels[2] & texels[3]) >> 24 == 0xFF) {
                // Opaque, as most of a picture is: the weighted mean is the plain mean, with no division.
                uint32_t r = 0, g = 0, b = 0;
                for (const uint32_t t : texels) {
                    r += (t >> 16) & 0xFF;
                    g += (t >> 8) & 0xFF;
                    b += t & 0xFF;
                }
                out[x] = 0xFF000000u | ((r / 4) << 16) | ((g / 4) << 8) | (b / 4);
                continue;
            }
            uint32_t a = 0, r = 0, g = 0, b = 0;
            for (const uint32_t t : texels) {
                const uint32_t ta = t >> 24;
                a += ta;
                r += ((t >> 16) & 0xFF) * ta;
                g += ((t >> 8) & 0xFF) * ta;
                b += (t & 0xFF) * ta;
            }
            out[x] = a == 0 ? 0 : ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return half;
}
}  // namespace

SdlPainter::CachedTexture* SdlPainter::Sprite(const std::string& path, Vector2 shown) {
    CachedTexture* base = Sprite(path);
    if (!base || shown.x < 1 || shown.y < 1) return base;
    int level = 0;
    // w, h: the size one level down, while it still covers what is shown.
    for (int w = base->width / 2, h = base->height / 2;
         static_cast<float>(w) >= shown.x && static_cast<float>(h) >= shown.y && w >= 1 && h >= 1; w /= 2, h /= 2)
        ++level;
    if (level == 0) return base;
    // Not a content path (those hold no '#'), so never taken for a picture of the pack.
    const std::string key = path + "#" + std::to_string(level);
    auto it = m_sprites.find(key);
    if (it == m_sprites.end()) {
        CachedTexture cached;
        std::string problem;
        if (SDL_Surface* loaded = LoadPicture(m_folders.Resolve(path), problem)) {
            SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
            for (int i = 0; picture && i < level; ++i) {
                SDL_Surface* half = HalfSize(*picture);
                SDL_FreeSurface(picture);
                picture = half;
            }
            if (picture) {
                cached = Keep(picture);
                SDL_FreeSurface(picture);
            }
        }
        it = m_sprites.emplace(key, cached).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : base;
}

SdlPainter::CachedTexture* SdlPainter::Glyphs(const std::string& text, int pixelSize, bool bold, FontFace face) {
    if (text.empty()) return nullptr;
    auto key = std::make_tuple(text, pixelSize, bold, face);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end()) {
        CachedTexture cached;
        if (TTF_Font* font = OpenRendererFont(pixelSize, bold, face)) {
            // White glyphs: the run's colour tints them per vertex, so one texture serves every colour.
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                cached = Keep(surface);
                SDL_FreeSurface(surface);
            }
        }
        it = m_glyphs.emplace(std::move(key), cached).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : nullptr;
}

SdlPainter::CachedTexture* SdlPainter::Raw(const std::shared_ptr<const Texture>& texture) {
    if (texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
        return nullptr;
    RawTexture& entry = m_raw[texture.get()];
    // The address may belong to a texture that died and was replaced by a new one.
    if (entry.source.lock() != texture) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
        entry = RawTexture{texture, texture->version - 1, {}};
    }
    CachedTexture& cached = entry.texture;
    if (!cached.texture || cached.width != texture->width || cached.height != texture->height) {
        if (cached.texture) SDL_DestroyTexture(cached.texture);
        cached.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, texture->width, texture->height);
        cached.width = texture->width;
        cached.height = texture->height;
        if (!cached.texture) return nullptr;
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        entry.version = texture->version - 1;
    }
    if (entry.version != texture->version) {
        SDL_UpdateTexture(cached.texture, nullptr, texture->rgba.data(), texture->width * 4);
        entry.version = texture->version;
    }
    cached.lastUsed = m_frame;
    return &cached;
}

void SdlPainter::Evict() {
    if (m_frame % 60 != 0) return;
    auto stale = [&](const CachedTexture& c) { return m_frame - c.lastUsed > kKeepUnusedFrames; };
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        if (stale(it->second)) {
            Release(it->second);
            it = m_glyphs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_raw.begin(); it != m_raw.end();) {
        if (it->second.source.expired() || stale(it->second.texture)) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = m_raw.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
