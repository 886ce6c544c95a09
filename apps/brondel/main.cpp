// The desktop app and its headless mode. Chooses the backends once, builds the engine,
// loads the first scene and runs the frame loop on the real or the virtual clock.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include <CLI/CLI.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/TreeDump.h"
#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/audio/sdl/SdlAudioOutput.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/TorchService.h"
#include "platform/media/indicator/IndicatorTorch.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/media/ffmpeg/FileCameraSystem.h"
#include "platform/media/synthetic/SyntheticCameraSystem.h"
#include "platform/media/v4l2/V4l2CameraSystem.h"
#include "data/VideoHost.h"
#include "platform/net/curl/CurlWebClient.h"
#include "platform/net/sysfs/SystemReachability.h"
#include "platform/services/jsonl/JsonlAnalytics.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/RealClock.h"
#include "platform/time/VirtualClock.h"
#include "scenes/SceneList.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

void OnStopSignal(int) { g_stopRequested = 1; }

std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brondel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/brondel";
    return std::filesystem::current_path() / "brondel-data";
}

struct Options {
    bool headless = false;
    double runFor = -1.0;
    std::string dataDir;
    std::string dumpTree;
    std::string logFile;
    bool offline = false;
    std::string cameraFile;
    std::string contentDir;
    std::string videoHost;
};

std::string DefaultContentFolder() {
#ifdef BRONDEL_CONTENT_PACK_DIR
    return BRONDEL_CONTENT_PACK_DIR;
#else
    return {};
#endif
}

// A video file when asked for, else a real webcam when there is one, else the synthetic one.
std::unique_ptr<platform::CameraSystem> ChooseCameras(const Options& options, platform::VideoPlayerOptions videoOptions,
                                                      platform::Logger& log) {
    if (!options.cameraFile.empty()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(options.cameraFile, error)) {
            log.Info("Camera: filming the file {}", options.cameraFile);
            return std::make_unique<platform::FileCameraSystem>(log, options.cameraFile, platform::CameraDevice{"File Camera", true},
                                                                videoOptions);
        }
        log.Error("Camera: the camera file {} does not exist; using the default camera", options.cameraFile);
    }
    auto webcams = std::make_unique<platform::V4l2CameraSystem>(log);
    if (!webcams->Devices().empty()) return webcams;
    log.Info("Camera: no webcam found; using the synthetic camera");
    return std::make_unique<platform::SyntheticCameraSystem>(log);
}

bool WriteTree(const platform::Engine& engine, const std::string& path, platform::Logger& log) {
    std::ofstream out(path);
    if (!out) {
        log.Error("Cannot write the tree dump to {}", path);
        return false;
    }
    out << platform::DumpTree(engine).dump(2) << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Brondel: staged calls from a cast of characters"};
    Options options;
    cli.add_flag("--headless", options.headless, "Run without a window on the virtual clock (60 frames a second)");
    cli.add_option("--run-for", options.runFor, "Stop after this many seconds, saving as on quit");
    cli.add_option("--data-dir", options.dataDir, "The persistent data folder");
    cli.add_option("--dump-tree", options.dumpTree, "At the end, write the loaded scenes as JSON to this file");
    cli.add_option("--log-file", options.logFile, "Write the log lines to this file");
    cli.add_flag("--offline", options.offline, "Behave as if the device had no network");
    cli.add_option("--camera-file", options.cameraFile, "Use this video file as the camera");
    options.contentDir = DefaultContentFolder();
    cli.add_option("--content-dir", options.contentDir, "The content pack folder (the one holding pack.json)")->capture_default_str();
    cli.add_option("--video-host", options.videoHost,
                   "Base URL of the video host that character clips are fetched from (default: the content pack's video-host/ folder)");
    CLI11_PARSE(cli, argc, argv);

    platform::Logger log;
    log.EnableConsole(options.headless ? platform::LogLevel::Warning : platform::LogLevel::Info);
    if (!options.logFile.empty()) log.AddFile(options.logFile);

    const std::filesystem::path dataFolder = options.dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        std::cerr << "Cannot create the data folder " << dataFolder << ": " << error.message() << "\n";
        return 1;
    }

    platform::SqliteSettingsStore settings(dataFolder / "settings.sqlite3", log);
    platform::DesktopDeviceBridge device(log, {.identity = {.applicationIdentifier = "com.brondel.app", .productName = "Brondel"},
                                              .permissionsFile = dataFolder / "device-permissions.json"});
    platform::SystemReachability reachability;
    reachability.SetOffline(options.offline);
    platform::SystemCalendar calendar;
    platform::Screen screen;
    platform::JsonlAnalytics analytics(dataFolder, log);
    platform::CurlWebClient web(log);

    platform::Services services;
    services.log = &log;
    services.settings = &settings;
    services.device = &device;
    services.reachability = &reachability;
    services.calendar = &calendar;
    services.screen = &screen;
    services.web = &web;
    services.dataFolder = dataFolder;
    services.contentFolder = options.contentDir;

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    platform::Engine engine(services);
    platform::Analytics::Of(engine).SetBackend(&analytics);
    // Headless runs mix on the virtual clock and discard the sound; a window run plays it.
    platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
    if (options.headless) {
        log.Info("Headless: the sound is mixed on the virtual clock and discarded");
    } else {
        auto device = std::make_unique<platform::SdlAudioOutput>(audio.Mixer(), log);
        if (device->HasDevice()) audio.SetOutput(std::move(device));
        else log.Warning("No sound device could be opened; the sound is mixed and discarded");
    }
    // On the virtual clock a prepare completes on the next frame, so headless runs repeat exactly.
    platform::VideoPlayerOptions videoOptions;
    if (options.headless) videoOptions.prepareCompletion = platform::PrepareCompletion::NextUpdate;
    platform::MediaSystem& media = platform::MediaSystem::Of(engine);
    media.SetVideoPlayerFactory([videoOptions](platform::Logger& logger) { return platform::CreateFfmpegVideoPlayer(logger, videoOptions); });
    media.SetCameraSystem(ChooseCameras(options, videoOptions, log));
    // A computer has no camera light; the host shows where it would shine.
    platform::IndicatorTorch torch(log);
    platform::TorchService::Of(engine).torch = &torch;
    media.SetAudioMixer(&audio.Mixer());
    engine.State<brondel::DeploymentSettings>().videoHostUrl = options.videoHost;
    brondel::RegisterScenes(engine.Scenes());
    engine.Scenes().LoadSceneNow(0);

    if (options.headless) {
        platform::VirtualClock clock;
        const int64_t frames = options.runFor < 0 ? clock.FramesFor(60.0) : clock.FramesFor(options.runFor);
        for (int64_t i = 0; i < frames && !g_stopRequested; ++i) engine.Tick(clock.Step());
    } else {
        platform::RealClock clock;
        const auto frameLength = std::chrono::microseconds(16667);
        while (!g_stopRequested && (options.runFor < 0 || engine.Time().unscaledTime < options.runFor)) {
            const auto frameStart = std::chrono::steady_clock::now();
            engine.Tick(clock.NextDelta());
            std::this_thread::sleep_until(frameStart + frameLength);
        }
    }

    if (!options.dumpTree.empty()) WriteTree(engine, options.dumpTree, log);
    engine.Quit();
    return 0;
}
