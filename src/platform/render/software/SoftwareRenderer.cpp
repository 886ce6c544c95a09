// The offscreen backend: SDL's software renderer on a memory surface, so it needs no
// display, no GPU and no SDL video subsystem. Chosen for headless runs, screenshots and
// tests; it paints with the same painter as the window, so pictures match. Like the window,
// it paints only frames that show something new, and of those only the boxes that changed
// (RepaintCheck).

#include "platform/render/software/SoftwareRenderer.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RepaintCheck.h"
#include "platform/render/Screenshot.h"
#include "platform/render/sdl/SdlPainter.h"
#include "platform/render/software/SoftwareBlend.h"

namespace platform {

namespace {
class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(int width, int height, const PictureFolders& folders, Logger& log, RepaintMode mode) : m_log(log), m_mode(mode) {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_surface) m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        if (!m_renderer) {
            m_log.Error("Cannot start the software renderer: {}", SDL_GetError());
            return;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_painter = std::make_unique<SdlPainter>(m_renderer, folders, &log, m_surface);
    }
    ~SoftwareRenderer() override {
        m_painter.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    void Render(Engine& engine, const DrawList& overlay) override {
        if (!m_renderer) return;
        const DrawList scene = BuildDrawList(engine);
        if (m_mode == RepaintMode::Whole) m_repaint.Invalidate();
        // The surface keeps the last picture: a frame that would paint it again is skipped,
        // and one that changes a few boxes paints those.
        const Repaint repaint = m_repaint.Check(scene, overlay, m_surface->w, m_surface->h);
        if (repaint.kind == Repaint::Kind::None) {
            ++m_counts.skipped;
            return;
        }
        if (repaint.kind == Repaint::Kind::Whole) {
            ++m_counts.whole;
            PaintWhole();
            return;
        }
        ++m_counts.parts;
        for (const PixelBox& box : repaint.boxes) {
            SDL_RenderFlush(m_renderer);
            BlendFill(*m_surface, {box.x, box.y, box.w, box.h}, {0, 0, 0, 255});
            m_painter->Paint(m_repaint.painted(), m_surface->h, &box);
        }
        SDL_RenderPresent(m_renderer);
    }

    PaintCounts paintCounts() const override { return m_counts; }

    Texture Capture() override { return CopyOut(m_surface); }

    // A screenshot is the last frame painted whole, whatever parts made it on the surface.
    bool SaveScreenshot(const std::filesystem::path& file) override {
        if (m_renderer) PaintWhole();
        return SaveScreenshotFile(Capture(), file, m_log);
    }

private:
    // The last frame, every item of it, on a cleared surface.
    void PaintWhole() {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_painter->Paint(m_repaint.painted(), m_surface->h);
        SDL_RenderPresent(m_renderer);
    }

    Logger& m_log;
    RepaintMode m_mode;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlPainter> m_painter;
    RepaintCheck m_repaint;
    PaintCounts m_counts;
};

struct ListCanvas {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    ~ListCanvas() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};
}  // namespace

std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height, const PictureFolders& folders, Logger& log, RepaintMode mode) {
    return std::make_unique<SoftwareRenderer>(width, height, folders, log, mode);
}

ListPainter CreateSoftwareListPainter(int width, int height, const PictureFolders& folders, Logger& log) {
    auto canvas = std::make_shared<ListCanvas>();
    canvas->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas->surface) canvas->renderer = SDL_CreateSoftwareRenderer(canvas->surface);
    if (!canvas->renderer) {
        log.Error("Cannot start the software painter: {}", SDL_GetError());
        return [](const DrawList&) { return std::optional<Texture>(); };
    }
    SDL_SetRenderDrawBlendMode(canvas->renderer, SDL_BLENDMODE_BLEND);
    canvas->painter = std::make_unique<SdlPainter>(canvas->renderer, folders, &log, canvas->surface);
    return [canvas](const DrawList& list) -> std::optional<Texture> {
        SDL_SetRenderDrawColor(canvas->renderer, 0, 0, 0, 255);
        SDL_RenderClear(canvas->renderer);
        canvas->painter->Paint(list, canvas->surface->h);
        SDL_RenderPresent(canvas->renderer);
        Texture picture(canvas->surface->w, canvas->surface->h);
        SDL_LockSurface(canvas->surface);
        for (int y = 0; y < canvas->surface->h; ++y)
            std::memcpy(picture.Pixel(0, y),
                        static_cast<const uint8_t*>(canvas->surface->pixels) + static_cast<size_t>(y) * canvas->surface->pitch,
                        static_cast<size_t>(canvas->surface->w) * 4);
        SDL_UnlockSurface(canvas->surface);
        return picture;
    };
}

}  // namespace platform
