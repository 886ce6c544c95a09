// The desktop host: one portrait window, the mouse as the first finger, Escape and
// Backspace as the back key, focus changes as pause and resume, frames on the real clock
// paced by a frame cap.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Host.h"
#include "platform/automation/ObjectFinder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/sdl/SdlWindow.h"
#include "platform/time/RealClock.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

namespace {
constexpr auto kFrameLength = std::chrono::microseconds(16667);
// The self-test click waits for the first scene to have drawn a few frames.
constexpr int64_t kSelfTestClickFrame = 10;
}  // namespace

namespace {

std::unique_ptr<platform::Window> OpenWindow(Host& host) {
    const platform::Screen& screen = *host.engine.services().screen;
    platform::WindowOptions windowOptions;
    windowOptions.title = "Brondel";
    windowOptions.screenWidth = screen.width;
    windowOptions.screenHeight = screen.height;
    if (host.options.screenWidth > 0) {
        windowOptions.width = host.options.screenWidth;
        windowOptions.height = host.options.screenHeight;
    }
    return platform::OpenSdlWindow(windowOptions, host.Pictures(), host.log);
}

// The self-test clicks: paths separated by commas, each clicked once it has shown for a
// moment and the one before it reached the app.
class SelfTestClicks {
public:
    explicit SelfTestClicks(const std::string& paths) {
        for (size_t start = 0; !paths.empty() && start <= paths.size();) {
            const size_t comma = std::min(paths.find(',', start), paths.size());
            if (comma > start) m_paths.push_back(paths.substr(start, comma - start));
            start = comma + 1;
        }
    }

    // After each frame: queues the current click once its object has shown, or notes that
    // the queued one reached the app.
    void Step(platform::Engine& engine, platform::Window& window, const platform::Input& input, platform::Logger& log) {
        if (m_seen && m_index + 1 < m_paths.size()) {
            ++m_index;
            m_queued = m_seen = false;
            m_visibleFrames = 0;
        }
        if (m_index >= m_paths.size()) return;
        const std::string& path = m_paths[m_index];
        const auto found = platform::FindObjectsByPath(engine, path);
        platform::GameObject* target = found.empty() ? nullptr : found.front();
        if (target && platform::IsVisible(*target)) ++m_visibleFrames;
        if (!m_queued && m_visibleFrames >= kSelfTestClickFrame) {
            // Clicked a moment after the object shows, as a user would: a screen that has
            // just faded in takes input from the end of its fade.
            const platform::Vector2 centre = platform::ScreenCentre(*target);
            log.Info("Self-test click queued at '{}' ({:.0f}, {:.0f})", path, centre.x, centre.y);
            window.QueueClick(centre);
            m_queued = true;
        } else if (m_queued && !m_seen) {
            NoteArrival(input, target, log);
        }
    }

    // False (logged) when a click never reached the app.
    bool AllReached(platform::Logger& log) const {
        if (m_paths.empty() || (m_index + 1 >= m_paths.size() && m_seen)) return true;
        log.Error("Self-test click at '{}' never reached the app", m_paths[m_index]);
        return false;
    }

private:
    void NoteArrival(const platform::Input& input, platform::GameObject* target, platform::Logger& log) {
        for (const platform::Touch& touch : input.touches()) {
            if (touch.phase != platform::TouchPhase::Began) continue;
            log.Info("Self-test click reached the app: finger {} down at ({:.0f}, {:.0f})", touch.fingerId, touch.position.x,
                     touch.position.y);
            m_seen = true;
            // What the press did in the frame that took it: a pressed button has shrunk.
            if (target) log.Info("Self-test press: '{}' scale {:.2f}", m_paths[m_index], platform::RectOf(*target).localScale.x);
        }
    }

    std::vector<std::string> m_paths;
    size_t m_index = 0;
    bool m_queued = false, m_seen = false;
    int64_t m_visibleFrames = 0;
};

// Minimizing pauses the app and restoring resumes it; false once the window is to close.
bool ApplySignals(const std::vector<platform::WindowSignal>& signals, platform::Engine& engine, bool& paused) {
    bool quit = false;
    for (platform::WindowSignal signal : signals) {
        switch (signal) {
        case platform::WindowSignal::Quit: quit = true; break;
        case platform::WindowSignal::Minimized:
            if (!paused) engine.Pause(true);
            paused = true;
            break;
        case platform::WindowSignal::Restored:
            if (paused) engine.Pause(false);
            paused = false;
            break;
        }
    }
    return !quit;
}

}  // namespace

int RunWindow(Host& host) {
    platform::Engine& engine = host.engine;
    platform::Screen& screen = *engine.services().screen;
    std::unique_ptr<platform::Window> window = OpenWindow(host);
    if (!window) {
        std::cerr << "No window could be opened (is a display set?); try --headless\n";
        return 1;
    }
    platform::Input& input = platform::Input::Of(engine);
    host.overlay.Connect(*window);
    window->SetTextEntryQuery([&engine] {
        for (const platform::InputField* field : engine.FindObjectsOfType<platform::InputField>())
            if (field->isFocused()) return true;
        return false;
    });
    platform::RealClock clock;
    bool paused = false;
    SelfTestClicks clicks(host.options.selfTestClick);
    bool firstFrameShown = false;

    while (!host.stopRequested && (host.options.runFor < 0 || engine.Time().unscaledTime < host.options.runFor)) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!ApplySignals(window->PumpEvents(input), engine, paused)) break;
        // Drawn at the window's own pixels: the canvases follow its size.
        const platform::ScreenPixels pixels = window->ScreenSize();
        screen.width = pixels.width;
        screen.height = pixels.height;
        engine.Tick(clock.NextDelta());
        clicks.Step(engine, *window, input, host.log);

        host.overlay.Shake(*window);
        window->Render(engine, host.overlay.Build());
        if (!firstFrameShown) {
            firstFrameShown = true;
            host.log.Info("First frame shown");
        }
        std::this_thread::sleep_until(frameStart + kFrameLength);
    }

    if (!host.options.screenshot.empty()) {
        if (!window->SaveScreenshot(host.options.screenshot)) return 1;
        host.log.Info("Screenshot written to {}", host.options.screenshot);
    }
    return clicks.AllReached(host.log) ? 0 : 1;
}

}  // namespace brondel
