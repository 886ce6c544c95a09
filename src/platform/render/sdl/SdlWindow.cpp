// The desktop window backend: an SDL2 window in portrait. The app's screen is the largest
// rectangle of the reference aspect that fits the window, drawn at the window's own pixels
// (bars fill the rest), so nothing is drawn larger than it is shown. Chosen by the desktop
// app when a display is present.

#include "platform/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/RepaintCheck.h"
#include "platform/render/Screenshot.h"
#include "platform/render/sdl/SdlPainter.h"

namespace platform {

namespace {
constexpr int kFramesPerSecond = 60;
constexpr int kShakeAmplitude = 6;

std::optional<KeyCode> KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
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
        m_window = SDL_CreateWindow(m_options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_options.width,
                                    m_options.height, SDL_WINDOW_RESIZABLE);
        if (!m_window) {
            m_log.Error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(m_window, m_options.screenWidth / 10, m_options.screenHeight / 10);
        const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (m_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        m_renderer = SDL_CreateRenderer(m_window, -1, flags);
        if (!m_renderer) {
            m_log.Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (!m_renderer) {
            m_log.Error("Cannot draw into the window: {}", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        m_painter = std::make_unique<SdlPainter>(m_renderer, folders, &m_log);
        SDL_StartTextInput();
        SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
        return true;
    }

    ~SdlWindow() override {
        m_painter.reset();
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        // NOTE: the video subsystem stays up until exit: shutting it down unloads the X11
        // libraries SDL opened, which leaves their own small allocations unaccounted for.
    }

    ScreenPixels ScreenSize() const override {
        const SDL_Rect view = Viewport();
        return {view.w, view.h};
    }

    void Render(Engine& engine, const DrawList& overlay) override {
        DrawList scene = BuildDrawList(engine);
        DrawList onTop = ToScreen(overlay);
        // A frame that shows nothing new is neither painted nor presented: the window keeps
        // showing the last one (and is painted again when the window system loses it or
        // changes its size).
        const SDL_Rect view = Viewport();
        if (!m_repaint.NeedsPaint(scene, onTop, view.w, view.h)) return;
        m_lastScene = std::move(scene);
        m_lastOverlay = std::move(onTop);
        m_lastView = PaintLast();
        SDL_RenderPresent(m_renderer);
    }

    Texture Capture() override {
        // The frame as last drawn, at the size it was shown; painted again, as the back buffer
        // of a presented frame holds nothing reliable.
        const SDL_Rect view = m_lastView.w > 0 ? PaintLast() : Viewport();
        Texture picture(view.w, view.h);
        SDL_RenderSetViewport(m_renderer, nullptr);
        if (SDL_RenderReadPixels(m_renderer, &view, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), picture.width * 4) != 0)
            m_log.Error("Cannot read the screen back: {}", SDL_GetError());
        return picture;
    }

    bool SaveScreenshot(const std::filesystem::path& file) override { return SaveScreenshotFile(Capture(), file, m_log); }

    std::vector<WindowSignal> PumpEvents(Input& input) override {
        std::vector<WindowSignal> signals;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
            case SDL_QUIT: signals.push_back(WindowSignal::Quit); break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_HIDDEN)
                    signals.push_back(WindowSignal::Minimized);
                else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                         event.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    signals.push_back(WindowSignal::Restored);
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) signals.push_back(WindowSignal::Quit);
                else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                         event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    m_repaint.Invalidate();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    m_mouseDown = true;
                    const Vector2 point = ToScreen(event.button.x, event.button.y);
                    if (!Filtered(TouchPhase::Began, point)) input.InjectPointerDown(0, point);
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown) {
                    const Vector2 point = ToScreen(event.motion.x, event.motion.y);
                    if (!Filtered(TouchPhase::Moved, point)) input.InjectPointerMove(0, point);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    const Vector2 point = ToScreen(event.button.x, event.button.y);
                    if (!Filtered(TouchPhase::Ended, point)) input.InjectPointerUp(0, point);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.repeat) break;
                const std::optional<KeyCode> key = KeyOf(event.key.keysym.sym);
                if (!key) break;
                const bool down = event.type == SDL_KEYDOWN;
                auto send = [&](KeyCode k) {
                    if (m_keyFilter && m_keyFilter(k, down)) return;
                    down ? input.InjectKeyDown(k) : input.InjectKeyUp(k);
                };
                send(*key);
                // Backspace is the desktop's second back key, except while the user types.
                if (*key == KeyCode::Backspace && !(m_typing && m_typing())) send(KeyCode::Escape);
                break;
            }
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
        StepShake();
        return signals;
    }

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
        if (m_shakeFrames == 0) SDL_GetWindowPosition(m_window, &m_restX, &m_restY);
        m_shakeFrames = std::max(m_shakeFrames, static_cast<int>(seconds * kFramesPerSecond));
    }

    void SetPointerFilter(PointerFilter filter) override { m_pointerFilter = std::move(filter); }
    void SetKeyFilter(KeyFilter filter) override { m_keyFilter = std::move(filter); }
    void SetTextEntryQuery(std::function<bool()> typing) override { m_typing = std::move(typing); }

private:
    // Paints the last frame's lists into the back buffer; returns the app's view.
    SDL_Rect PaintLast() {
        SDL_RenderSetViewport(m_renderer, nullptr);
        SDL_SetRenderDrawColor(m_renderer, 24, 24, 24, 255);
        SDL_RenderClear(m_renderer);
        const SDL_Rect view = Viewport();
        SDL_RenderSetViewport(m_renderer, &view);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderFillRect(m_renderer, nullptr);
        m_painter->Paint(m_lastScene, view.h);
        m_painter->Paint(m_lastOverlay, view.h);
        return view;
    }

    // The host's overlays work in reference pixels.
    float ReferenceScale() const { return static_cast<float>(Viewport().w) / static_cast<float>(m_options.screenWidth); }
    bool Filtered(TouchPhase phase, Vector2 point) const {
        return m_pointerFilter && m_pointerFilter(phase, point * (1.0f / ReferenceScale()));
    }
    DrawList ToScreen(const DrawList& overlay) const { return ScaledDrawList(overlay, ReferenceScale()); }

    SDL_Rect Viewport() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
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
        const int offset = m_shakeFrames == 0 ? 0 : (m_shakeFrames % 2 ? kShakeAmplitude : -kShakeAmplitude);
        SDL_SetWindowPosition(m_window, m_restX + offset, m_restY);
    }

    WindowOptions m_options;
    Logger& m_log;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Rect m_lastView{0, 0, 0, 0};
    DrawList m_lastScene;
    DrawList m_lastOverlay;
    RepaintCheck m_repaint;
    std::unique_ptr<SdlPainter> m_painter;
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
