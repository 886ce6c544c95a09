// The desktop app and its headless mode. Chooses the backends once, builds the engine,
// loads the first scene and hands it to the window host or the headless runner.

#include <sys/stat.h>

#include <csignal>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "AdServices.h"
#include "Backends.h"
#include "DataFolder.h"
#include "DeliverDue.h"
#include "DeviceOverlay.h"
#include "Host.h"
#include "ManPage.h"
#include "Options.h"
#include "app/AppCommands.h"
#include "data/StoreNotices.h"
#include "platform/automation/AdCommands.h"
#include "platform/automation/ScreenDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/device/desktop/DesktopOpener.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/services/Localization.h"
#include "platform/services/simulated/SimulatedReviewService.h"
#include "platform/storage/Files.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "scenes/SceneList.h"

namespace {

// The signal handler touches nothing but this flag, and volatile sig_atomic_t is a type the
// standard lets a handler write. The host gets it as stopRequested and the window loop tests it
// before each frame, so Ctrl+C ends the run through the normal shutdown below.
volatile std::sig_atomic_t g_stopRequested = 0;

void OnStopSignal(int) { g_stopRequested = 1; }

bool WriteTree(const platform::Engine& engine, const platform::AdOverlay& ads, const std::string& path, platform::Logger& log) {
    nlohmann::ordered_json tree = platform::DumpScreen(engine);
    tree["ads"] = platform::DumpAds(ads);
    std::string problem;
    if (platform::files::WriteAll(path, tree.dump(2) + "\n", problem)) return true;
    log.Error("Cannot write the tree dump to {}: {}", path, problem);
    std::cerr << "Cannot write the tree dump to " << path << ": " << problem << "\n";
    return false;
}

// The window posts what falls due to the desktop as well; headless runs keep to the file.
std::unique_ptr<platform::DbusNotifier> OpenDesktopNotifier(const brondel::Options& options, brondel::DeviceOverlay& overlay,
                                                            platform::Logger& log) {
    if (options.headless) return nullptr;
    auto notifier = std::make_unique<platform::DbusNotifier>(log, brondel::DesktopNotifierOptions());
    if (notifier->Available()) overlay.SetSystemNotifier(notifier.get());
    return notifier;
}

// A computer has no store: the review card is announced in the system's note, or fails as
// asked.
platform::SimulatedReviewMode ReviewMode(const std::string& option) {
    if (option == "unavailable") return platform::SimulatedReviewMode::RequestFails;
    if (option == "fail-launch") return platform::SimulatedReviewMode::LaunchFails;
    return platform::SimulatedReviewMode::Available;
}

// A run started at a given date: a calendar that moves on from it with the clock of the
// engine clockOwner will point to. Nothing without a date.
std::unique_ptr<platform::ClockCalendar> StartedCalendar(const std::string& date, const platform::Engine*& clockOwner) {
    const auto start = platform::ParseDateTime(date);
    if (!start) return nullptr;
    return std::make_unique<platform::ClockCalendar>(*start, [&clockOwner] { return clockOwner ? clockOwner->Time().unscaledTime : 0.0; });
}

// As a window of the asked size shows it: the reference shape, as large as fits. The
// overlays keep the reference pixels they were made in; the headless host scales them to
// this screen, as the window does.
void FitHeadlessScreen(const brondel::Options& options, platform::Screen& screen) {
    const brondel::ScreenFit fit = brondel::FitScreen(options.screenWidth, options.screenHeight, screen.width, screen.height);
    screen.width = fit.width;
    screen.height = fit.height;
}

int Run(int argc, char** argv) {
    CLI::App cli{"Brondel: staged calls from a cast of characters"};
    brondel::Options options;
    brondel::AddOptions(cli, options);
    CLI11_PARSE(cli, argc, argv);
    if (options.manPage) {
        std::cout << brondel::ManPage(cli);
        return 0;
    }
    if (!options.script.empty() && !options.headless) {
        std::cerr << "--script runs on the virtual clock: add --headless\n";
        return 2;
    }

    platform::Logger log;
    log.EnableConsole(options.headless ? platform::LogLevel::Warning : platform::LogLevel::Info);
    if (!options.logFile.empty() && !log.AddFile(options.logFile)) {
        std::cerr << "Cannot write the log file " << options.logFile << ": its folder does not exist or is not writable\n";
        return 2;
    }

    // Without its pack the app would show a screen of raw text keys: say so and stop first.
    const std::filesystem::path contentFolder = brondel::ContentFolder(options);
    if (const std::string packProblem = brondel::ContentPackProblem(contentFolder); !packProblem.empty() && !options.deliverDue) {
        std::cerr << "brondel: " << packProblem << "\n";
        return 1;
    }

    // The user's data is theirs alone: every folder the app makes is 0700, every file 0600,
    // whatever umask the app was started with.
    ::umask(077);
    std::string problem;
    const std::filesystem::path dataFolder = brondel::PrepareDataFolder(
        options.dataDir.empty() ? brondel::DefaultDataFolder() : std::filesystem::path(options.dataDir), log, problem);
    if (dataFolder.empty()) {
        std::cerr << problem << "\n";
        return 1;
    }

    platform::SqliteSettingsStore settings(dataFolder / "settings.sqlite3", log);
    // In the window a web page opens in the user's browser; headless runs and demos keep the note.
    const bool openOnDesktop = !options.headless && !options.noOpen;
    platform::DesktopDeviceBridge device(log, {.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"},
                                               .permissionsFile = dataFolder / "device-permissions.json",
                                               .openWebAddress = openOnDesktop ? platform::OpenWithDesktop : nullptr});
    platform::SystemReachability reachability;
    reachability.SetOffline(options.offline);
    // A run started at a given date moves on with the engine's clock (virtual when headless).
    const platform::Engine* clockOwner = nullptr;
    platform::SystemCalendar systemCalendar;
    const std::unique_ptr<platform::ClockCalendar> startedCalendar = StartedCalendar(options.date, clockOwner);
    platform::Calendar& calendar = startedCalendar ? static_cast<platform::Calendar&>(*startedCalendar) : systemCalendar;
    if (options.deliverDue) return brondel::DeliverDue(dataFolder, calendar.Now(), log);
    // Held while the app runs, so that the timer's delivery keeps off its notifications.
    platform::FolderLock running(dataFolder / brondel::kRunningLockFile);
    if (!running.held()) log.Warning("Another copy of the app uses the data folder {}", dataFolder.string());
    platform::Screen screen;
    brondel::Backends backends(dataFolder, log);

    platform::Services services;
    services.log = &log;
    services.settings = &settings;
    services.device = &device;
    services.reachability = &reachability;
    services.calendar = &calendar;
    services.screen = &screen;
    services.web = &backends.web;
    services.dataFolder = dataFolder;
    // Clips can be fetched again, so by default they live in the cache; an explicit data
    // folder keeps everything together, as scripts and tests rely on.
    if (options.dataDir.empty()) services.clipFolder = brondel::PrepareClipFolder(dataFolder, brondel::DefaultClipFolder(), log);
    services.contentFolder = contentFolder;
    if (options.headless) services.randomSeed = 1;  // scenario scripts replay the same draws

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    platform::Engine engine(services);
    clockOwner = &engine;
    brondel::DeviceOverlay overlay(engine, device);
    brondel::InstallBackends(engine, options, backends, log);
    brondel::WatchSettingsProblems(engine);
    brondel::AdServices adServices(engine, options, log);
    overlay.SetAds(&adServices.overlay());
    const std::unique_ptr<platform::DbusNotifier> desktopNotifier = OpenDesktopNotifier(options, overlay, log);
    platform::SimulatedReviewService review(log, device.applicationIdentifier(), ReviewMode(options.review));
    review.SetAnnouncer([&device](const std::string& what) { device.NoteOpened(what); });
    platform::InAppReview::Of(engine).service = &review;
    if (options.headless && options.screenWidth > 0) FitHeadlessScreen(options, screen);
    platform::Subscription startLocale;
    if (!options.locale.empty()) {
        // The loading screen already reads in it; the user's record takes it once loaded.
        settings.SetString(platform::Localization::kSelectedLocaleKey, options.locale);
        startLocale = brondel::StartInLocale(engine, options.locale);
    }
    brondel::RegisterScenes(engine.Scenes());
    engine.Scenes().LoadSceneNow(0);

    brondel::Host host{options, engine, log, reachability, overlay, adServices, services.contentFolder, g_stopRequested};
    int status = options.headless ? brondel::RunHeadless(host) : brondel::RunWindow(host);

    if (!options.dumpTree.empty() && !WriteTree(engine, adServices.overlay(), options.dumpTree, log) && status == 0) status = 1;
    engine.Quit();
    platform::InAppReview::Of(engine).service = nullptr;
    return status;
}

}  // namespace

// Whatever escapes (a file system or storage error the code above did not foresee) ends the
// run with its reason, not with an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "brondel: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "brondel: stopped by an unknown error\n";
    }
    // Reached only after an exception, once Run's locals have been unwound; 2 is kept for unusable
    // options or log files.
    return 1;
}
