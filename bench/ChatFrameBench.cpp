// What a frame of the chat costs with a long conversation against a short one: the app's
// chat screen with 1000 messages and with 10, scrolled at a finger's pace over the newest
// screens, each frame ticked and drawn by the software renderer at 405 x 720. Both
// figures come from the same run, with the ratio (goal: at most 3) and the rows that
// exist at the end (only those near the view do).
// Times are the median CPU time of the main thread per frame.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Backends.h"
#include "Options.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "data/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/render/DrawList.h"
#include "platform/render/software/SoftwareRenderer.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/VirtualClock.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneList.h"
#include "ui/HUD.h"

namespace {

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MedianMs(int frames, const std::function<void()>& frame) {
    for (int i = 0; i < 10; ++i) frame();
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const double start = ThreadCpuMs();
        frame();
        times.push_back(ThreadCpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string g_contentDir;

// The app as the headless runner builds it, offline, on the virtual clock, at 405 x 720.
struct App {
    App() : folder(std::filesystem::temp_directory_path() / ("chat-bench-" + std::to_string(getpid()))) {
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
    ~App() {
        engine->Quit();
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void Advance(double seconds) {
        for (int64_t i = clock.FramesFor(seconds); i > 0; --i) engine->Tick(clock.Step());
    }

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

struct Figure {
    double ms = 0;
    size_t rows = 0;
};

// The chat of the first conversation with `messages` messages (its own answers, both
// sides in turn), scrolled to and fro over its newest 3000 reference pixels.
Figure ChatFrame(int messages, const std::filesystem::path& screenshot) {
    App app;
    app.Advance(8);
    brondel::HUD* hud = app.engine->FindObjectOfType<brondel::HUD>();
    if (!hud || !hud->Chat) {
        std::printf("(no chat screen found)\n");
        return {};
    }
    const brondel::CharConversation conversation = *app.engine->State<brondel::ContentLibrary>().conversations->GetData(0);
    hud->OpenChatSceneWithMessage(conversation);
    app.Advance(1);
    brondel::ChatView& view = *hud->Chat->chat;
    const auto& answers = conversation.answer->Data;
    for (int i = 1; i < messages; ++i) view.Send(answers[static_cast<size_t>(i) % answers.size()].Answer, i % 2 == 0, false);
    app.Advance(1);
    auto renderer = platform::CreateSoftwareRenderer(405, 720, app.services.contentFolder, app.log);
    const platform::DrawList none;
    platform::ScrollRect& scroll = *view._scrollRect;
    const float contentHeight = platform::RectOf(view.container->gameObject()).sizeDelta.y;
    const float viewHeight = platform::RectOf(scroll.gameObject()).sizeDelta.y;
    const float range = std::max(contentHeight - viewHeight, 1.0f);
    const float sweep = std::min(range, 3000.0f);
    int frame = 0;
    Figure figure;
    figure.ms = MedianMs(600, [&] {
        // 40 reference pixels a frame, up from the bottom and back down.
        const float travelled = static_cast<float>((frame++ * 40) % static_cast<int>(2 * sweep + 1));
        const float fromBottom = travelled <= sweep ? travelled : 2 * sweep - travelled;
        scroll.SetVerticalNormalizedPosition(fromBottom / range);
        app.engine->Tick(app.clock.Step());
        renderer->Render(*app.engine, none);
    });
    figure.rows = view.items.size();
    renderer->SaveScreenshot(screenshot);
    return figure;
}

}  // namespace

// An optional argument names the content pack (default: the one the build generated).
int main(int argc, char** argv) {
    if (argc > 1) g_contentDir = argv[1];
    const std::filesystem::path out = std::filesystem::temp_directory_path();
    const Figure few = ChatFrame(10, out / "chat-bench-10.png");
    const Figure many = ChatFrame(1000, out / "chat-bench-1000.png");
    std::printf(
        "Chat screen scrolled, software renderer at 405 x 720, ms per frame (tick + draw): 1000 messages %.3f (%zu rows exist), "
        "10 messages %.3f (%zu rows); ratio %.2f (goal <= 3)\n",
        many.ms, many.rows, few.ms, few.rows, few.ms > 0 ? many.ms / few.ms : 0.0);
    return 0;
}
