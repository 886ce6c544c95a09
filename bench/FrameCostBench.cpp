// What one frame costs, each figure printed beside its anchor from the same run:
// - a chat-like list of 1000 bubbles scrolled under a mask against the same list of 10
//   (frame: the engine's tick, layout phase included, and building the draw list);
// - the home screen of the app in its headless set-up (frame: the tick) against an
//   engine with nothing loaded;
// - the software renderer at 405 x 720 drawing the home screen and the in-call screen
//   against drawing nothing at the same size.
// Times are the median CPU time of the main thread per frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Backends.h"
#include "Options.h"
#include "app/AppCommands.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextLayout.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/VirtualClock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "scenes/SceneList.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median CPU time of `frame`, after a few frames to warm caches; `mean` gets the mean,
// which tells more where only some frames are painted (a 30 fps clip under 60 frames).
double MedianMs(int frames, const std::function<void()>& frame, double* mean = nullptr) {
    for (int i = 0; i < 10; ++i) frame();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const double start = ThreadCpuMs();
        frame();
        times.push_back(ThreadCpuMs() - start);
    }
    if (mean) {
        double sum = 0;
        for (const double t : times) sum += t;
        *mean = sum / static_cast<double>(times.size());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

const char* const kSentences[] = {
    "Hello there! How are you today?",
    "I just finished the video you asked for, it took a while but it was worth it.",
    "Sure.",
    "Do you want to hear a story about the castle on the hill and the dragon who lived there?",
    "Ha ha, that is so funny!",
};

// An engine with one empty scene and the renderer's font for layout.
struct PlainEngine {
    PlainEngine() {
        services.log = &log;
        services.screen = &screen;
        engine = std::make_unique<platform::Engine>(services);
        platform::InstallTextMeasure(*engine);
        engine->Scenes().Register("Bench", nullptr);
        engine->Scenes().LoadSceneNow(engine->Scenes().BuildIndexOf("Bench"));
    }
    platform::Logger log;
    platform::Screen screen;
    platform::Services services;
    std::unique_ptr<platform::Engine> engine;
};

platform::GameObject& Child(platform::GameObject& parent, const char* name) { return parent.scene().CreateObject(name, &parent); }

// A masked viewport over a column of bubbles, each a picture behind a wrapped label and an
// avatar beside it, as the chat lays them out.
double BubbleFrameMs(int bubbles) {
    PlainEngine plain;
    platform::Engine& engine = *plain.engine;
    platform::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::RectOf(canvas);
    platform::GameObject& viewport = Child(canvas, "Viewport");
    platform::RectOf(viewport).sizeDelta = {1000, 1500};
    viewport.AddComponent<platform::Image>().color = {0.1f, 0.1f, 0.15f, 1};
    viewport.AddComponent<platform::Mask>();
    platform::GameObject& content = Child(viewport, "Content");
    platform::RectTransform& contentRect = platform::RectOf(content);
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.spacing = 20;
    column.childControlHeight = true;
    column.childControlWidth = false;
    column.childForceExpandHeight = false;
    content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    for (int i = 0; i < bubbles; ++i) {
        platform::GameObject& bubble = Child(content, "Bubble");
        platform::RectOf(bubble).sizeDelta = {760, 100};
        bubble.AddComponent<platform::Image>().color = i % 2 ? platform::Color{0.2f, 0.5f, 1, 1} : platform::Color{1, 1, 1, 1};
        auto& inner = bubble.AddComponent<platform::VerticalLayoutGroup>();
        inner.padding = {30, 30, 24, 24};
        inner.childControlHeight = true;
        inner.childControlWidth = true;
        platform::GameObject& label = Child(bubble, "Label");
        platform::RectOf(label);
        auto& text = label.AddComponent<platform::Text>();
        text.text = kSentences[i % 5];
        text.fontSize = 40;
        text.color = {0, 0, 0, 1};
        text.alignment = platform::TextAlignment::TopLeft;
        platform::GameObject& avatar = Child(bubble, "Avatar");
        platform::RectOf(avatar).sizeDelta = {80, 80};
        platform::RectOf(avatar).anchoredPosition = {-420, 0};
        avatar.AddComponent<platform::Image>().ellipse = true;
        avatar.AddComponent<platform::LayoutElement>().ignoreLayout = true;
    }
    platform::VirtualClock clock;
    for (int i = 0; i < 3; ++i) engine.Tick(clock.Step());
    size_t drawn = 0;
    int frame = 0;
    // Scrolled to and fro across the first screens of the list.
    return MedianMs(600, [&] {
        contentRect.anchoredPosition.y = static_cast<float>((frame++ * 7) % 1200);
        engine.Tick(clock.Step());
        drawn += platform::BuildDrawList(engine).items.size();
    });
}

// The app as the headless runner builds it, on the virtual clock, offline.
std::string g_contentDir;

struct App {
    App() : folder(std::filesystem::temp_directory_path() / ("frame-bench-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder);
        options.headless = true;
        options.offline = true;
        options.contentDir = g_contentDir;
        settings = std::make_unique<platform::SqliteSettingsStore>(folder / "settings.sqlite3", log);
        device = std::make_unique<platform::DesktopDeviceBridge>(
            log, platform::DesktopDeviceOptions{.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"},
                                                .permissionsFile = folder / "device-permissions.json"});
        reachability.SetOffline(true);
        backends = std::make_unique<brondel::Backends>(folder, log);
        services.log = &log;
        services.settings = settings.get();
        services.device = device.get();
        services.reachability = &reachability;
        services.calendar = &calendar;
        services.screen = &screen;
        services.web = &backends->web;
        services.dataFolder = folder;
        services.contentFolder = brondel::ContentFolder(options);
        engine = std::make_unique<platform::Engine>(services);
        brondel::InstallBackends(*engine, options, *backends, log);
        brondel::RegisterScenes(engine->Scenes());
        engine->Scenes().LoadSceneNow(0);
    }
    ~App() {
        engine->Quit();
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void Advance(double seconds) {
        for (int64_t i = clock.FramesFor(seconds); i > 0; --i) engine->Tick(clock.Step());
    }
    void Frame() { engine->Tick(clock.Step()); }

    std::filesystem::path folder;
    brondel::Options options;
    platform::Logger log;
    std::unique_ptr<platform::SqliteSettingsStore> settings;
    std::unique_ptr<platform::DesktopDeviceBridge> device;
    platform::SystemReachability reachability;
    platform::SystemCalendar calendar;
    platform::Screen screen;
    std::unique_ptr<brondel::Backends> backends;
    platform::Services services;
    std::unique_ptr<platform::Engine> engine;
    platform::VirtualClock clock;
};

}  // namespace

// An optional argument names the content pack (default: the one the build generated).
int main(int argc, char** argv) {
    if (argc > 1) g_contentDir = argv[1];
    const double few = BubbleFrameMs(10);
    const double many = BubbleFrameMs(1000);
    std::printf(
        "Scrolled bubbles under a mask, ms per frame (tick + draw list): 1000 bubbles %.4f, 10 bubbles %.4f; ratio %.2f (goal <= 3)\n",
        many, few, many / few);

    double homeMs = 0;
    {
        App app;
        app.Advance(10);
        homeMs = MedianMs(1200, [&] { app.Frame(); });
    }
    PlainEngine empty;
    platform::VirtualClock clock;
    const double emptyMs = MedianMs(1200, [&] { empty.engine->Tick(clock.Step()); });
    std::printf("Home screen, headless, ms of CPU per frame: %.4f (goal <= 0.05); an engine with nothing loaded: %.4f\n", homeMs, emptyMs);

    {
        App app;
        app.screen.width = 405;
        app.screen.height = 720;
        app.Advance(10);
        auto renderer = platform::CreateSoftwareRenderer(405, 720, app.services.contentFolder, app.log);
        const platform::DrawList none;
        double homeMean = 0, callMean = 0;
        const double homeDraw = MedianMs(
            120,
            [&] {
                app.Frame();
                renderer->Render(*app.engine, none);
            },
            &homeMean);
        // The same home screen painted whole whenever anything on it changes: the anchor of
        // painting only the boxes that changed.
        {
            auto whole = platform::CreateSoftwareRenderer(405, 720, app.services.contentFolder, app.log, platform::RepaintMode::Whole);
            double wholeMean = 0;
            const platform::PaintCounts before = renderer->paintCounts();
            const double partsDraw = MedianMs(240, [&] {
                app.Frame();
                renderer->Render(*app.engine, none);
            });
            const platform::PaintCounts after = renderer->paintCounts();
            const double wholeDraw = MedianMs(
                240,
                [&] {
                    app.Frame();
                    whole->Render(*app.engine, none);
                },
                &wholeMean);
            std::printf(
                "Home screen at 405 x 720, ms per frame (tick + draw), only what changed painted: %.4f (goal <= 0.15; "
                "%lld of %lld frames painted in parts, %lld whole); painted whole: %.4f; ratio %.2f\n",
                partsDraw, static_cast<long long>(after.parts - before.parts),
                static_cast<long long>(after.parts + after.whole + after.skipped - before.parts - before.whole - before.skipped),
                static_cast<long long>(after.whole - before.whole), wholeDraw, wholeDraw / partsDraw);
        }
        // Rung as a scheduled call rings and answered with a tap on the skin's accept
        // button, so the in-call screen is the one a user sees: clip, camera, timer, bar.
        bool inCall = false;
        if (const auto error = brondel::RunAppCommand(*app.engine, {"ring", "1", "0", "video"})) {
            std::printf("(the call does not ring: %s)\n", error->c_str());
        } else {
            app.Advance(1);
            platform::ScriptHost host;
            host.engine = app.engine.get();
            host.frameSeconds = app.clock.Step();
            host.step = [&app] { app.Frame(); };
            platform::ScriptRunner runner(host);
            std::istringstream script("tap CallUI/FacebookUI/btnAccept\nwait 3\nexpect visible ScreenCallingUI/UIButtonAnim/btnEndCall\n");
            if (const auto failure = runner.Run(script))
                std::printf("(the call is not answered: line %d, %s)\n", failure->line, failure->message.c_str());
            else inCall = true;
        }
        const double callDraw = MedianMs(
            120,
            [&] {
                app.Frame();
                renderer->Render(*app.engine, none);
            },
            &callMean);
        const std::filesystem::path picture = std::filesystem::temp_directory_path() / "frame-bench-in-call.png";
        renderer->SaveScreenshot(picture);
        PlainEngine blank;
        blank.screen.width = 405;
        blank.screen.height = 720;
        auto blankRenderer = platform::CreateSoftwareRenderer(405, 720, app.services.contentFolder, app.log);
        const double blankDraw = MedianMs(120, [&] {
            blank.engine->Tick(clock.Step());
            blankRenderer->Render(*blank.engine, none);
        });
        std::printf(
            "Software renderer at 405 x 720, ms per frame (tick + draw), median (mean): home %.3f (%.3f), in call %.3f (%.3f)%s "
            "(goal <= 16.7 on one core); an empty screen: %.3f; the in-call picture: %s\n",
            homeDraw, homeMean, callDraw, callMean, inCall ? "" : " (NOT the in-call screen)", blankDraw, picture.c_str());
    }
    return 0;
}
