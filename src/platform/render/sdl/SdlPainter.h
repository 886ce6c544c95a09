#pragma once

// Paints draw lists with an SDL_Renderer: textured and coloured triangles for images,
// raw images and glyph runs, with clip boxes for masks. Shared by the window backend and
// the software (offscreen) backend, so a screenshot shows what the window shows.

#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Damage.h"
#include "platform/render/DrawList.h"
#include "platform/render/PictureFolders.h"
#include "platform/ui/FontFace.h"

namespace platform {

class Logger;

class SdlPainter {
public:
    // `softwareTarget`: the RGBA32 surface a software renderer draws into, when it is one.
    // Scaled or tinted pictures are then blended straight into it (BlendScaledNearest), with
    // the pixels SDL's own blitter gives, instead of through SDL's generic per-pixel path.
    SdlPainter(SDL_Renderer* renderer, PictureFolders folders, Logger* log, SDL_Surface* softwareTarget = nullptr);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Draws onto the renderer's current target, which is `screenHeight` pixels high; with a
    // `cut`, only the pixels inside it, each as painting the whole list gives it (on a
    // software target, for the items that CutsExactly), the rest left as they are.
    void Paint(const DrawList& list, int screenHeight, const PixelBox* cut = nullptr);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
        // The texture's pixels (ARGB8888), kept for a software target only.
        SDL_Surface* pixels = nullptr;
    };
    struct RawTexture {
        std::weak_ptr<const Texture> source;
        uint64_t version = 0;
        CachedTexture texture;
    };

    void PaintImage(const DrawItem& item, const ImageDraw& image);
    void PaintRawImage(const DrawItem& item, const RawImageDraw& image);
    void PaintText(const DrawItem& item, const TextDraw& text);
    void PaintInlineSprite(const Affine2& m, const std::vector<std::string>& spriteSet, size_t index, const Rect& box, Color color);
    bool ClipMask(const Rect& clip, const SDL_Rect& whole, SDL_Rect& mask) const;
    void DrawTriangles(const std::vector<Vector2>& world, const std::vector<Vector2>& uv, SDL_Texture* texture, Color color);
    void DrawRect(Vector2 topLeft, Vector2 bottomRight, Rect uv, SDL_Texture* texture, Color color);
    // The software target's own copy of a scaled or tinted picture; false to leave it to SDL.
    bool BlendIntoTarget(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& destination, SDL_Color tint);
    // The software target's own copy of an opaque raw picture; false to leave it to SDL.
    bool CopyIntoTarget(const DrawItem& item, const Texture& picture, const Affine2& toWorld, Rect uv);
    CachedTexture Keep(SDL_Surface* surface);
    void Release(CachedTexture& cached);
    void DrawQuad(const Affine2& toWorld, Rect local, Rect uv, SDL_Texture* texture, Color color);
    CachedTexture* Sprite(const std::string& path);
    // The picture at a size fit for drawing it `shown` pixels large: a copy halved (with
    // every texel averaged in) as often as it stays at least that large. Nearest-texel
    // sampling from the full picture would skip most texels of a much smaller copy and
    // leave round edges speckled.
    CachedTexture* Sprite(const std::string& path, Vector2 shown);
    CachedTexture* Glyphs(const std::string& text, int pixelSize, bool bold, FontFace face);
    CachedTexture* Raw(const std::shared_ptr<const Texture>& texture);
    void Evict();

    SDL_Renderer* m_renderer;
    PictureFolders m_folders;
    Logger* m_log;
    int m_screenHeight = 0;
    uint64_t m_frame = 0;
    std::map<std::string, CachedTexture> m_sprites;  // by content path; null texture = unreadable
    std::map<std::tuple<std::string, int, bool, FontFace>, CachedTexture> m_glyphs;
    std::map<const Texture*, RawTexture> m_raw;
    SDL_Surface* m_softwareTarget;
    // The pixels of the cached sprite and glyph textures, for BlendIntoTarget.
    std::map<SDL_Texture*, SDL_Surface*> m_pixels;
    // The box the current item is drawn in, in target pixels: its mask and the part being
    // painted (the whole target when uncut).
    SDL_Rect m_drawBox{0, 0, 0, 0};
};

}  // namespace platform
