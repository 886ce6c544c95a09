#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/gfx/Texture.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"

namespace platform {

class Engine;
class Input;

// Draws the UI tree of an engine; only reads it (and sets the labels' line counts).
//
// A backend must implement:
//   Render: the loaded scenes' canvases, then the host's overlay items on top, shown.
//   Capture: the last frame drawn, at the size of the app's screen in pixels, rows top down.
// How the frames handed to a renderer were painted, for checks and benchmarks.
struct PaintCounts {
    int64_t whole = 0;    // painted whole (the first, a new size, most of it changed)
    int64_t parts = 0;    // painted in the boxes that changed
    int64_t skipped = 0;  // nothing new to show: the last picture kept
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual PaintCounts paintCounts() const { return {}; }
    virtual void Render(Engine& engine, const DrawList& overlay) = 0;
    virtual Texture Capture() = 0;
    // Writes the last frame as PNG; logs and returns false when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

// What a desktop window reports besides input.
// Minimised (or hidden) and restored are the desktop's background and foreground: the
// moments a phone app is paused and resumed. Losing the focus is not one: a window the
// user looks at while typing elsewhere keeps playing.
enum class WindowSignal { Quit, Minimized, Restored };

struct WindowOptions {
    const char* title = "";
    int width = 405;
    int height = 720;
    // The reference screen: its aspect is kept (with bars) and the host's overlay items and
    // pointer filter are in its pixels.
    int screenWidth = 1080;
    int screenHeight = 1920;
};

struct ScreenPixels {
    int width = 0;
    int height = 0;
};

// A renderer that is also a window on the desktop. It draws at its own pixel size: the
// app's screen (engine `Screen`) is to be set to ScreenSize() before each frame, and the
// root canvases scale the reference resolution to it.
//
// A backend must implement:
//   ScreenSize: the pixels the app's screen covers in the window now.
//   Capture (of Renderer): the last frame at the size it was shown.
//   PumpEvents: window-system events since the last call. The mouse becomes finger 0 in
//     screen pixels (origin lower left, y up), Escape and Backspace the back key (while
//     the text-entry query answers true Backspace only deletes), typed text goes to
//     Input::InjectText; focus changes and the close button come back here.
//   QueueClick: a synthetic mouse click at a screen point, sent through the window
//     system's own event queue so it takes the same path as a real one (self-tests).
//   Shake: moves the window to and fro for `seconds` (the phone's vibration).
//   SetPointerFilter / SetKeyFilter: every mouse event (in reference pixels) and every key
//     change is first offered to the filter; one it takes (returns true for) never
//     reaches Input.
class Window : public Renderer {
public:
    // Lets the host's own overlays (a system prompt) take pointer events before the app.
    using PointerFilter = std::function<bool(TouchPhase phase, Vector2 screenPoint)>;
    using KeyFilter = std::function<bool(KeyCode key, bool down)>;

    virtual ScreenPixels ScreenSize() const = 0;
    virtual std::vector<WindowSignal> PumpEvents(Input& input) = 0;
    virtual void QueueClick(Vector2 screenPoint) = 0;
    virtual void Shake(double seconds) = 0;
    virtual void SetPointerFilter(PointerFilter filter) = 0;
    virtual void SetKeyFilter(KeyFilter filter) = 0;
    // Whether the user is typing into a text field now.
    virtual void SetTextEntryQuery(std::function<bool()> typing) = 0;
};

}  // namespace platform
