// The desktop window backend: an SDL2 window in portrait. The app's screen is the largest
// rectangle of the reference aspect that fits the window, drawn at the window's own pixels
// (bars fill the rest), so nothing is drawn larger than it is shown. Chosen by the desktop
// app when a display is present.
//
// The screen is painted in memory by the software renderer's painter (the pixels of a
// screenshot) and handed to the window system as damage: a frame that changes a badge
// repaints and presents the badge's box alone, as a compositor would take it.

#include "platform/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RepaintCheck.h"
#include "platform/render/Screenshot.h"
#include "platform/render/sdl/SdlPainter.h"
#include "platform/render/software/SoftwareBlend.h"

namespace platform {

namespace {
// Turns the seconds given to Shake into steps. One step is taken per PumpEvents call, so a shake
// lasts its stated time when events are pumped 60 times a second.
constexpr int kFramesPerSecond = 60;
constexpr int kShakeAmplitude = 6;

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_a: return KeyCode::A;
    case SDLK_c: return KeyCode::C;
    case SDLK_h: return KeyCode::H;
    case SDLK_m: return KeyCode::M;
    default: return std::nullopt;
    }
}

class SdlWindow final : public Window {
public:
    SdlWindow(const WindowOptions& options, Logger& log) : m_options(options), m_log(log) {}

    bool Open(const PictureFolders& folders) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            m_log.Error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        m_window = SDL_CreateWindow(m_options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width, m_options.height,
                                    SDL_WINDOW_RESIZABLE);
        if (!m_window) {
            m_log.Error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, m_options.screenWidth / 10, m_options.screenHeight / 10);
        m_folders = folders;
        // The window system's own shared picture, not a GL texture behind it: only that one
        // takes the changed rectangles alone (a GL one is uploaded and swapped whole).
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (!SDL_GetWindowSurface(m_window)) {
            m_log.Error("Cannot draw into the window: {}", SDL_GetError());
            return false;
        }
        SDL_StartTextInput();
        SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
        return true;
    }

    ~SdlWindow() override {
        DropCanvas();
        if (m_window) SDL_DestroyWindow(m_window);
        // NOTE: the video subsystem stays up until exit: shutting it down unloads the X11
        // libraries SDL opened, which leaves their own small allocations unaccounted for.
    }

    ScreenPixels ScreenSize() const override {
        const SDL_Rect view = Viewport();
        return {view.w, view.h};
    }

    void Render(Engine& engine, const DrawList& overlay) override {
        const SDL_Rect view = Viewport();
        if (!Canvas(view)) return;
        const DrawList scene = BuildDrawList(engine);
        const DrawList onTop = ToScreen(overlay);
        // A frame that shows nothing new is neither painted nor presented: the window keeps
        // showing the last one (and is painted again when the window system loses it or
        // changes its size). One that changes some boxes paints and presents those.
        const Repaint repaint = m_repaint.Check(scene, onTop, view.w, view.h);
        if (repaint.kind == Repaint::Kind::None) {
            ++m_counts.skipped;
            return;
        }
        if (repaint.kind == Repaint::Kind::Whole) {
            ++m_counts.whole;
            PaintWhole();
            Present(view, nullptr);
            return;
        }
        ++m_counts.parts;
        for (const PixelBox& box : repaint.boxes) {
            SDL_RenderFlush(m_renderer);
            BlendFill(*m_canvas, {box.x, box.y, box.w, box.h}, {0, 0, 0, 255});
            m_painter->Paint(m_repaint.painted(), view.h, &box);
        }
        SDL_RenderPresent(m_renderer);
        Present(view, &repaint.boxes);
    }

    // The frame as last shown, at the size it was shown.
    PaintCounts paintCounts() const override { return m_counts; }

    Texture Capture() override { return CopyOut(m_canvas); }

    // A screenshot is the last frame painted whole, whatever parts made it on the screen.
    bool SaveScreenshot(const std::filesystem::path& file) override {
        if (m_canvas) PaintWhole();
        return SaveScreenshotFile(Capture(), file, m_log);
    }

    std::vector<WindowSignal> PumpEvents(Input& input) override {
        std::vector<WindowSignal> signals;
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event, input, signals);
        StepShake();
        return signals;
    }

    // The reverse of ToScreen for points. With a 540 by 960 view starting at x 130, the point
    // (100, 200) becomes window pixel (230, 760), which maps back to (100, 200). The click goes
    // through SDL's queue, so it takes effect at the next PumpEvents and passes the pointer filter
    // like a real one.
    void QueueClick(Vector2 screenPoint) override {
        const SDL_Rect view = Viewport();
        const int x = view.x + static_cast<int>(screenPoint.x);
        const int y = view.y + static_cast<int>(static_cast<float>(view.h) - screenPoint.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.windowID = SDL_GetWindowID(m_window);
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            SDL_PushEvent(&event);
        }
    }

    void Shake(double seconds) override {
        // The resting place is read only when no shake is running. Read during one, it would be a
        // shifted position, and the window would end up there.
        if (m_shakeFrames == 0) SDL_GetWindowPosition(m_window, &m_restX, &m_restY);
        // A second shake does not add to the first: the longer of the two wins. Half a second is
        // 30 steps, and less than a sixtieth rounds down to none.
        m_shakeFrames = std::max(m_shakeFrames, static_cast<int>(seconds * kFramesPerSecond));
    }

    void SetPointerFilter(PointerFilter filter) override { m_pointerFilter = std::move(filter); }
    void SetKeyFilter(KeyFilter filter) override { m_keyFilter = std::move(filter); }
    void SetTextEntryQuery(std::function<bool()> typing) override { m_typing = std::move(typing); }

private:
    void Handle(const SDL_Event& event, Input& input, std::vector<WindowSignal>& signals) {
        switch (event.type) {
        case SDL_QUIT: signals.push_back(WindowSignal::Quit); break;
        case SDL_WINDOWEVENT: OnWindowEvent(event.window.event, signals); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP: OnMouse(event, input); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: OnKey(event.key, input); break;
        case SDL_TEXTINPUT: input.InjectText(event.text.text); break;
        case SDL_DROPFILE:
            // SDL hands over the name it allocated; it is ours to free.
            if (event.drop.file) {
                m_log.Info("A file was dropped on the window: {}", event.drop.file);
                input.InjectDrop(event.drop.file);
                SDL_free(event.drop.file);
            }
            break;
        default: break;
        }
    }

    void OnWindowEvent(Uint8 what, std::vector<WindowSignal>& signals) {
        if (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN) signals.push_back(WindowSignal::Minimized);
        else if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_MAXIMIZED)
            signals.push_back(WindowSignal::Restored);
        if (what == SDL_WINDOWEVENT_CLOSE) signals.push_back(WindowSignal::Quit);
        else if (what == SDL_WINDOWEVENT_EXPOSED || what == SDL_WINDOWEVENT_SHOWN || what == SDL_WINDOWEVENT_RESTORED ||
                 what == SDL_WINDOWEVENT_SIZE_CHANGED)
            Invalidate();
    }

    // The left mouse button is the one finger.
    void OnMouse(const SDL_Event& event, Input& input) {
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            m_mouseDown = true;
            const Vector2 point = ToScreen(event.button.x, event.button.y);
            if (!Filtered(TouchPhase::Began, point)) input.InjectPointerDown(0, point);
        } else if (event.type == SDL_MOUSEMOTION && m_mouseDown) {
            const Vector2 point = ToScreen(event.motion.x, event.motion.y);
            if (!Filtered(TouchPhase::Moved, point)) input.InjectPointerMove(0, point);
        } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            const Vector2 point = ToScreen(event.button.x, event.button.y);
            if (!Filtered(TouchPhase::Ended, point)) input.InjectPointerUp(0, point);
        }
    }

    void OnKey(const SDL_KeyboardEvent& event, Input& input) {
        if (event.repeat) return;
        const std::optional<KeyCode> key = KeyOf(event.keysym.sym);
        if (!key) return;
        const bool down = event.type == SDL_KEYDOWN;
        auto send = [&](KeyCode k) {
            if (m_keyFilter && m_keyFilter(k, down)) return;
            down ? input.InjectKeyDown(k) : input.InjectKeyUp(k);
        };
        send(*key);
        // Backspace is the desktop's second back key, except while the user types.
        if (*key == KeyCode::Backspace && !(m_typing && m_typing())) send(KeyCode::Escape);
    }

    // The window's picture is lost or resized: the next frame is painted and shown whole.
    void Invalidate() {
        m_repaint.Invalidate();
        m_presentWhole = true;
    }

    // The memory picture the screen is painted in, at the view's size; made again when the
    // size changes. False when none can be made.
    bool Canvas(const SDL_Rect& view) {
        if (m_canvas && m_canvas->w == view.w && m_canvas->h == view.h) return true;
        DropCanvas();
        m_canvas = SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (m_canvas) m_renderer = SDL_CreateSoftwareRenderer(m_canvas);
        if (!m_renderer) {
            if (!m_canvasFailed) m_log.Error("Cannot paint the window's picture: {}", SDL_GetError());
            m_canvasFailed = true;
            DropCanvas();
            return false;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        // Copied to the window as it is, never blended over what the window showed.
        SDL_SetSurfaceBlendMode(m_canvas, SDL_BLENDMODE_NONE);
        m_painter = std::make_unique<SdlPainter>(m_renderer, m_folders, &m_log, m_canvas);
        Invalidate();
        return true;
    }

    void DropCanvas() {
        m_painter.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_canvas) SDL_FreeSurface(m_canvas);
        m_renderer = nullptr;
        m_canvas = nullptr;
    }

    void PaintWhole() {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        m_painter->Paint(m_repaint.painted(), m_canvas->h);
        SDL_RenderPresent(m_renderer);
    }

    // Copies the painted boxes (all of the picture when none are given) to the window and
    // tells the window system which rectangles changed.
    void Present(const SDL_Rect& view, const std::vector<PixelBox>* boxes) {
        SDL_Surface* window = SDL_GetWindowSurface(m_window);
        if (!window) {
            m_log.Error("Cannot draw into the window: {}", SDL_GetError());
            return;
        }
        if (!boxes || m_presentWhole) {
            m_presentWhole = false;
            SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 24, 24, 24));
            SDL_Rect at = view;
            SDL_BlitSurface(m_canvas, nullptr, window, &at);
            SDL_UpdateWindowSurface(m_window);
            return;
        }
        std::vector<SDL_Rect> rects;
        for (const PixelBox& box : *boxes) {
            SDL_Rect from{box.x, box.y, box.w, box.h};
            SDL_Rect at{view.x + box.x, view.y + box.y, box.w, box.h};
            SDL_BlitSurface(m_canvas, &from, window, &at);
            rects.push_back({view.x + box.x, view.y + box.y, box.w, box.h});
        }
        SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
    }

    // The host's overlays work in reference pixels.
    float ReferenceScale() const { return static_cast<float>(Viewport().w) / static_cast<float>(m_options.screenWidth); }
    bool Filtered(TouchPhase phase, Vector2 point) const {
        return m_pointerFilter && m_pointerFilter(phase, point * (1.0f / ReferenceScale()));
    }
    DrawList ToScreen(const DrawList& overlay) const { return ScaledDrawList(overlay, ReferenceScale()); }

    SDL_Rect Viewport() const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(m_window, &w, &h);
        const float aspect = static_cast<float>(m_options.screenWidth) / static_cast<float>(m_options.screenHeight);
        int vw = w, vh = static_cast<int>(static_cast<float>(w) / aspect);
        if (vh > h) {
            vh = h;
            vw = static_cast<int>(static_cast<float>(h) * aspect);
        }
        return {(w - vw) / 2, (h - vh) / 2, std::max(1, vw), std::max(1, vh)};
    }

    // Window pixels (y down) to screen pixels (origin lower left, y up).
    Vector2 ToScreen(int x, int y) const {
        const SDL_Rect view = Viewport();
        return {static_cast<float>(x - view.x), static_cast<float>(view.h - (y - view.y))};
    }

    void StepShake() {
        if (m_shakeFrames <= 0) return;
        --m_shakeFrames;
        // The steps swap sides and the last one lands on the resting place. A count of 3 gives
        // offsets of -6, +6 and 0.
        const int offset = m_shakeFrames == 0 ? 0 : (m_shakeFrames % 2 ? kShakeAmplitude : -kShakeAmplitude);
        SDL_SetWindowPosition(m_window, m_restX + offset, m_restY);
    }

    WindowOptions m_options;
    Logger& m_log;
    SDL_Window* m_window = nullptr;
    PictureFolders m_folders{std::filesystem::path()};
    // The screen's picture in memory and the software renderer painting it.
    SDL_Surface* m_canvas = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlPainter> m_painter;
    bool m_canvasFailed = false;
    bool m_presentWhole = true;
    RepaintCheck m_repaint;
    PaintCounts m_counts;
    PointerFilter m_pointerFilter;
    KeyFilter m_keyFilter;
    std::function<bool()> m_typing;
    bool m_mouseDown = false;
    int m_shakeFrames = 0;
    int m_restX = 0, m_restY = 0;
};
}  // namespace

std::unique_ptr<Window> OpenSdlWindow(const WindowOptions& options, const PictureFolders& folders, Logger& log) {
    auto window = std::make_unique<SdlWindow>(options, log);
    if (!window->Open(folders)) return nullptr;
    return window;
}

}  // namespace platform
