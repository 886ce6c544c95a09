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

int RunWindow(Host& host) {
    platform::Engine& engine = host.engine;
    platform::Screen& screen = *engine.services().screen;
    platform::WindowOptions windowOptions;
    windowOptions.title = "Brondel";
    windowOptions.screenWidth = screen.width;
    windowOptions.screenHeight = screen.height;
    if (host.options.screenWidth > 0) {
        windowOptions.width = host.options.screenWidth;
        windowOptions.height = host.options.screenHeight;
    }
    std::unique_ptr<platform::Window> window = platform::OpenSdlWindow(windowOptions, host.Pictures(), host.log);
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
    bool quit = false;
    // The self-test clicks: paths separated by commas, each clicked once it has shown for a
    // moment and the one before it reached the app.
    std::vector<std::string> clickPaths;
    for (size_t start = 0; !host.options.selfTestClick.empty() && start <= host.options.selfTestClick.size();) {
        const size_t comma = std::min(host.options.selfTestClick.find(',', start), host.options.selfTestClick.size());
        if (comma > start) clickPaths.push_back(host.options.selfTestClick.substr(start, comma - start));
        start = comma + 1;
    }
    size_t clickIndex = 0;
    bool firstFrameShown = false;
    bool clickQueued = false, clickSeen = false;
    int64_t visibleFrames = 0;

    while (!quit && !host.stopRequested && (host.options.runFor < 0 || engine.Time().unscaledTime < host.options.runFor)) {
        const auto frameStart = std::chrono::steady_clock::now();
        for (platform::WindowSignal signal : window->PumpEvents(input)) {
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
        if (quit) break;
        // Drawn at the window's own pixels: the canvases follow its size.
        const platform::ScreenPixels pixels = window->ScreenSize();
        screen.width = pixels.width;
        screen.height = pixels.height;
        engine.Tick(clock.NextDelta());

        if (clickSeen && clickIndex + 1 < clickPaths.size()) {
            ++clickIndex;
            clickQueued = clickSeen = false;
            visibleFrames = 0;
        }
        if (clickIndex < clickPaths.size()) {
            const std::string& clickPath = clickPaths[clickIndex];
            const auto found = platform::FindObjectsByPath(engine, clickPath);
            platform::GameObject* target = found.empty() ? nullptr : found.front();
            if (target && platform::IsVisible(*target)) ++visibleFrames;
            if (!clickQueued && visibleFrames >= kSelfTestClickFrame) {
                // Clicked a moment after the object shows, as a user would: a screen that has
                // just faded in takes input from the end of its fade.
                const platform::Vector2 centre = platform::ScreenCentre(*target);
                host.log.Info("Self-test click queued at '{}' ({:.0f}, {:.0f})", clickPath, centre.x, centre.y);
                window->QueueClick(centre);
                clickQueued = true;
            } else if (clickQueued && !clickSeen) {
                for (const platform::Touch& touch : input.touches()) {
                    if (touch.phase != platform::TouchPhase::Began) continue;
                    host.log.Info("Self-test click reached the app: finger {} down at ({:.0f}, {:.0f})", touch.fingerId, touch.position.x,
                                  touch.position.y);
                    clickSeen = true;
                    // What the press did in the frame that took it: a pressed button has shrunk.
                    if (target) host.log.Info("Self-test press: '{}' scale {:.2f}", clickPath, platform::RectOf(*target).localScale.x);
                }
            }
        }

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
    if (!clickPaths.empty() && (clickIndex + 1 < clickPaths.size() || !clickSeen)) {
        host.log.Error("Self-test click at '{}' never reached the app", clickPaths[clickIndex]);
        return 1;
    }
    return 0;
}

}  // namespace brondel
