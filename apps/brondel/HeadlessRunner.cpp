// The headless runner: frames on the virtual clock (whose layout phase gives labels their
// line counts as in the window) and pictures from the software renderer when asked.

#include <cstring>
#include <fstream>
#include <iostream>

#include "Host.h"
#include "app/AppCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/time/VirtualClock.h"

namespace brondel {

namespace {
constexpr double kDefaultSeconds = 60.0;

// The host's overlay (the phone's system, the ads) is made in reference pixels; on a screen
// of another size it is drawn to scale, as the window does.
platform::DrawList OverlayOn(Host& host, const platform::Screen& screen) {
    return platform::ScaledDrawList(host.overlay.Build(), static_cast<float>(screen.width) / static_cast<float>(platform::Screen{}.width));
}

class Pictures {
public:
    explicit Pictures(Host& host) : m_host(host) {}
    bool Save(const std::filesystem::path& file) {
        platform::Screen& screen = *m_host.engine.services().screen;
        if (!m_renderer) m_renderer = platform::CreateSoftwareRenderer(screen.width, screen.height, m_host.Pictures(), m_host.log);
        m_renderer->Render(m_host.engine, OverlayOn(m_host, screen));
        if (!m_renderer->SaveScreenshot(file)) return false;
        m_host.log.Info("Screenshot written to {}", file.string());
        return true;
    }

private:
    Host& m_host;
    std::unique_ptr<platform::Renderer> m_renderer;
};

// Paints every frame in parts, as the window does, and every `every` frames the same frame
// whole beside it: the two pictures must be the same bytes.
class EveryFrame {
public:
    EveryFrame(Host& host, int width, int height, int every) : m_host(host), m_every(every) {
        m_parts = platform::CreateSoftwareRenderer(width, height, host.Pictures(), host.log);
        if (every > 0) m_whole = platform::CreateSoftwareRenderer(width, height, host.Pictures(), host.log, platform::RepaintMode::Whole);
    }
    void Draw() {
        platform::Engine& engine = m_host.engine;
        const platform::DrawList overlay = OverlayOn(m_host, *engine.services().screen);
        m_parts->Render(engine, overlay);
        if (!m_whole || m_differs || ++m_frame % m_every != 0) return;
        m_whole->Render(engine, overlay);
        const platform::Texture parts = m_parts->Capture(), whole = m_whole->Capture();
        for (size_t i = 0; i < whole.rgba.size() && i < parts.rgba.size(); i += 4) {
            if (std::memcmp(&whole.rgba[i], &parts.rgba[i], 4) == 0) continue;
            const int x = static_cast<int>(i / 4) % whole.width, y = static_cast<int>(i / 4) / whole.width;
            m_host.log.Error("Frame {} painted in parts differs from the frame painted whole at ({}, {}): {},{},{},{} against {},{},{},{}",
                             m_frame, x, y, parts.rgba[i], parts.rgba[i + 1], parts.rgba[i + 2], parts.rgba[i + 3], whole.rgba[i],
                             whole.rgba[i + 1], whole.rgba[i + 2], whole.rgba[i + 3]);
            m_differs = true;
            return;
        }
    }
    // False when some frame differed.
    bool same() const { return !m_differs; }
    int64_t checked() const { return m_every > 0 ? m_frame / m_every : 0; }
    platform::PaintCounts counts() const { return m_parts->paintCounts(); }

private:
    Host& m_host;
    int m_every;
    std::unique_ptr<platform::Renderer> m_parts;
    std::unique_ptr<platform::Renderer> m_whole;
    int64_t m_frame = 0;
    bool m_differs = false;
};
// Runs the scenario script of the options; 1 when a command failed.
int RunScript(Host& host, platform::VirtualClock& clock, Pictures& pictures) {
    platform::Engine& engine = host.engine;
    platform::ScriptHost scriptHost;
    scriptHost.engine = &engine;
    scriptHost.frameSeconds = clock.Step();
    scriptHost.step = [&] { engine.Tick(clock.Step()); };
    scriptHost.screenshot = [&](const std::filesystem::path& file) { return pictures.Save(file); };
    platform::ListPainter painter;
    scriptHost.paint = [&](const platform::DrawList& list) {
        const platform::Screen& screen = *engine.services().screen;
        if (!painter) painter = platform::CreateSoftwareListPainter(screen.width, screen.height, host.Pictures(), host.log);
        return painter(list);
    };
    scriptHost.setOnline = [&](bool online) { host.reachability.SetOffline(!online); };
    scriptHost.permissionPrompt = [&] { return host.overlay.system().promptQuestion(); };
    scriptHost.answerPermission = [&](platform::PermissionAnswer answer) { return host.overlay.system().Answer(answer); };
    if (!host.options.layoutReport.empty())
        scriptHost.reportLayout = [&host](const std::string& screen, const std::string& faults) {
            std::ofstream out(host.options.layoutReport, std::ios::app);
            out << "== " << host.options.script << " at " << (screen.empty() ? "(no screenshot yet)" : screen) << "\n" << faults << "\n";
            if (!out) host.log.Error("Cannot write the layout report {}", host.options.layoutReport);
        };
    scriptHost.ads = &host.ads.network();
    scriptHost.adOverlay = &host.ads.overlay();
    scriptHost.app = [&engine](const std::vector<std::string>& words) { return RunAppCommand(engine, words); };
    platform::ScriptRunner runner(scriptHost);
    if (auto failure = runner.RunFile(host.options.script)) {
        std::cerr << host.options.script << ":" << failure->line << ": " << failure->command << "\n  " << failure->message << "\n";
        return 1;
    }
    std::cout << "Script " << host.options.script << " passed\n";
    return 0;
}

}  // namespace

int RunHeadless(Host& host) {
    platform::Engine& engine = host.engine;
    platform::VirtualClock clock;
    platform::Input::Of(engine);
    std::unique_ptr<EveryFrame> everyFrame;
    if (host.options.renderEveryFrame > 0) {
        platform::Screen& screen = *engine.services().screen;
        const int width = host.options.renderEveryFrame;
        const int height = screen.width > 0 ? width * screen.height / screen.width : width * 16 / 9;
        // As in a window of that size, the app's screen is the renderer's pixels: the canvases
        // scale to it and labels are laid out at that size. Drawing the reference-size screen
        // into a smaller picture would cut it and spend most of the frame off the picture.
        screen.width = width;
        screen.height = height;
        everyFrame = std::make_unique<EveryFrame>(host, width, height, host.options.checkRepaint);
    } else if (host.options.checkRepaint > 0) {
        std::cerr << "--check-repaint needs --render-every-frame\n";
        return 2;
    }
    platform::Subscription drawHook;
    if (everyFrame)
        drawHook = engine.AddHook(platform::FramePhase::Render, platform::HookOrder::Host, [&everyFrame] { everyFrame->Draw(); });
    Pictures pictures(host);
    int status = 0;

    if (!host.options.script.empty()) {
        status = RunScript(host, clock, pictures);
    } else {
        const int64_t frames = clock.FramesFor(host.options.runFor < 0 ? kDefaultSeconds : host.options.runFor);
        for (int64_t i = 0; i < frames && !host.stopRequested; ++i) engine.Tick(clock.Step());
    }

    if (!host.options.screenshot.empty() && !pictures.Save(host.options.screenshot)) status = status ? status : 1;
    if (everyFrame && host.options.checkRepaint > 0) {
        if (!everyFrame->same()) status = 1;
        else
            host.log.Info("Every frame checked ({}) was the frame painted whole; of {} frames {} were painted in parts, {} whole",
                          everyFrame->checked(), engine.Time().frameCount, everyFrame->counts().parts, everyFrame->counts().whole);
    }
    return status;
}

}  // namespace brondel
