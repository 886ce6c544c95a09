// One content pack's costs, for bench/pack_bench.sh, which runs it once per pack size in a
// process of its own (so the peak memory is the pack's):
// - start-up: from making the engine to the home screen's scene loaded (the loading screen's
//   frames on the virtual clock, the catalogues read), in wall-clock ms;
// - the character list scrolled: the median ms of a frame (tick, then the software renderer
//   at 405 x 720 painting what changed), the list moved by the same distance in every pack;
// - teardown: quitting and releasing every object, in ms;
// - the peak resident memory, in MiB.
// Usage: pack_scale_bench PACK_DIR
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Backends.h"
#include "Options.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/VirtualClock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/SceneList.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The app as the headless runner builds it, on the virtual clock, at 405 x 720 (clips from the
// pack's own video host), with the camera already granted so the list opens at once.
struct App {
    explicit App(const std::string& pack) : folder(std::filesystem::temp_directory_path() / ("pack-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "device-permissions.json") << R"({"granted":["android.permission.CAMERA"],"refusedForGood":[]})"
                                                          << "\n";
        options.headless = true;
        options.contentDir = pack;
        settings = std::make_unique<platform::SqliteSettingsStore>(folder / "settings.sqlite3", log);
        device = std::make_unique<platform::DesktopDeviceBridge>(
            log, platform::DesktopDeviceOptions{.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"},
                                                .permissionsFile = folder / "device-permissions.json"});
        backends = std::make_unique<brondel::Backends>(folder, log);
        screen.width = 405;
        screen.height = 720;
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
    ~App() { std::filesystem::remove_all(folder); }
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

bool HomeLoaded(platform::Engine& engine) {
    const platform::Scene* scene = engine.Scenes().ActiveScene();
    return scene && scene->name() == "ShowVideo";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pack_scale_bench PACK_DIR\n");
        return 2;
    }
    const double started = WallMs();
    auto app = std::make_unique<App>(argv[1]);
    for (int i = 0; i < 60 * 60 && !HomeLoaded(*app->engine); ++i) app->Frame();
    const double startMs = WallMs() - started;
    if (!HomeLoaded(*app->engine)) {
        std::fprintf(stderr, "the home screen never loaded\n");
        return 1;
    }
    for (int i = 0; i < 120; ++i) app->Frame();

    platform::ScriptHost host;
    host.engine = app->engine.get();
    host.frameSeconds = app->clock.Step();
    host.step = [&app] { app->Frame(); };
    platform::ScriptRunner runner(host);
    std::istringstream open("tap HomeUI/btnVideoCall\nwait 1\nexpect visible OtherCharacterUI/Header\n");
    if (const auto failure = runner.Run(open)) {
        std::fprintf(stderr, "the list does not open: line %d, %s\n", failure->line, failure->message.c_str());
        return 1;
    }
    platform::ScrollRect* list = nullptr;
    for (platform::ScrollRect* scroll : app->engine->FindObjectsOfType<platform::ScrollRect>())
        if (scroll->content && scroll->gameObject().activeInHierarchy() &&
            (!list || scroll->content->gameObject().childCount() > list->content->gameObject().childCount()))
            list = scroll;
    if (!list) {
        std::fprintf(stderr, "no list to scroll\n");
        return 1;
    }
    auto renderer = platform::CreateSoftwareRenderer(405, 720, app->services.contentFolder, app->log);
    const platform::DrawList none;
    platform::RectTransform& content = *list->content;
    const platform::Vector2 top = content.anchoredPosition;
    // To and fro within the list's first screens (at most 2400 units): the same distance in
    // every pack longer than that, and the 1x pack's own length in it.
    const float viewport =
        list->viewport ? list->viewport->rect().height : list->gameObject().GetComponent<platform::RectTransform>()->rect().height;
    const int range = std::max(1, static_cast<int>(std::min(2400.0f, content.rect().height - viewport)));
    int frame = 0;
    std::vector<double> times;
    for (int i = 0; i < 20 + 600; ++i) {
        const double before = ThreadCpuMs();
        content.anchoredPosition = platform::Vector2{top.x, top.y + static_cast<float>((frame++ * 13) % range)};
        app->Frame();
        renderer->Render(*app->engine, none);
        if (i >= 20) times.push_back(ThreadCpuMs() - before);
    }
    std::sort(times.begin(), times.end());
    const double listMs = times[times.size() / 2];
    const size_t listed = content.gameObject().childCount();

    const double quitStarted = WallMs();
    app->engine->Quit();
    app->engine.reset();
    const double teardownMs = WallMs() - quitStarted;
    app.reset();
    std::printf("start %.1f ms, list frame %.3f ms (%zu rows built), teardown %.1f ms, peak %.1f MiB\n", startMs, listMs, listed,
                teardownMs, PeakMiB());
    return 0;
}
