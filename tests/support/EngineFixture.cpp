/*
 * Builds the engine that tests run on, with synthetic, fake or in-memory backends, and takes it
 * down again. StartEngine creates the logger, the settings store, the engine and the analytics,
 * then hooks the backends into the engine's systems. Tests then load a scene and move time on with
 * Frames or Advance, which step the virtual clock one tick per frame. Restart repeats the start on
 * the same data folder, while the device, the clock and the other plain members carry on. The
 * engine has to go before the objects it holds pointers to.
 */
#include "support/EngineFixture.h"

#include <random>

#include "platform/media/MediaSystem.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/ffmpeg/FfmpegClipProbe.h"
#include "platform/media/synthetic/SyntheticCameraSystem.h"
#include "platform/media/synthetic/SyntheticRecorder.h"

namespace testing_support {

namespace {
std::filesystem::path MakeTempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    auto base = std::filesystem::temp_directory_path() / "brondel-tests";
    for (;;) {
        auto folder = base / std::to_string(random());
        // create_directories returns true only when it made a new folder, so a name that is
        // already taken leads to another draw instead of a shared folder.
        if (std::filesystem::create_directories(folder)) return folder;
    }
}
}  // namespace

EngineFixture::EngineFixture() : m_dataFolder(MakeTempFolder()) { StartEngine(); }

void EngineFixture::TearDown() { m_engine.reset(); }

EngineFixture::~EngineFixture() {
    // Does nothing after TearDown has run. The stores are closed next, so that no file of theirs
    // is still open when the folder is removed.
    m_engine.reset();
    m_analytics.reset();
    m_settings.reset();
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code error;
    std::filesystem::remove_all(m_dataFolder, error);
}

void EngineFixture::StartEngine() {
    // This replaces the previous logger, so everything that was given a pointer to it must be gone
    // by now; Restart resets the engine, analytics and settings first.
    m_log = std::make_unique<platform::Logger>();
    // A test that holds the store from outside sees the busy path at once, not after a wait.
    m_settings = std::make_unique<platform::SqliteSettingsStore>(m_dataFolder / "settings.sqlite3", *m_log,
                                                                 platform::SqliteSettingsStore::Waits{.startMs = 0, .saveMs = 0});
    platform::Services services;
    services.log = m_log.get();
    services.settings = m_settings.get();
    services.device = &m_device;
    services.reachability = &m_reachability;
    services.calendar = &m_calendar;
    services.screen = &m_screen;
    services.web = &m_web;
    services.dataFolder = m_dataFolder;
    m_engine = std::make_unique<platform::Engine>(services);
    m_analytics = std::make_unique<platform::JsonlAnalytics>(m_dataFolder, *m_log);
    platform::Analytics::Of(*m_engine).SetBackend(m_analytics.get());
    platform::LocalNotifications::Of(*m_engine).SetBackend(&m_notifications);
    platform::MediaSystem& media = platform::MediaSystem::Of(*m_engine);
    // The factory holds its own share of the catalog, so clips a test adds later through
    // videoCatalog() are seen by players too.
    media.SetVideoPlayerFactory([catalog = m_videoCatalog](platform::Logger& logger) {
        platform::VideoPlayerOptions options;
        options.prepareCompletion = platform::PrepareCompletion::NextUpdate;
        options.maxDecoderWaitSeconds = 20.0;
        return platform::CreateSyntheticVideoPlayer(logger, catalog, options);
    });
    media.SetCameraSystem(std::make_unique<platform::SyntheticCameraSystem>(*m_log));
    media.SetAudioMixer(&platform::AudioSystem::Of(*m_engine).Mixer());
    auto tone = std::make_unique<platform::ToneCapture>(1000.0, 0.5f);
    // The pointer is taken before the move below hands the tone over, and each start replaces it.
    m_microphone = tone.get();
    platform::AudioSystem::Of(*m_engine).Microphone().SetBackend(std::move(tone));
    media.SetClipProbe(platform::CreateFfmpegClipProbe());
    media.SetRecorderFactory(
        [recordings = m_recordings](platform::Logger& logger) { return platform::CreateSyntheticRecorder(logger, recordings); });
    // A new engine has no scenes yet, so the next LoadScene must register them again.
    m_scenesRegistered = false;
}

void EngineFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) m_engine->Tick(m_clock.Step());
}

void EngineFixture::Advance(double seconds) { Frames(static_cast<int>(m_clock.FramesFor(seconds))); }

platform::Scene& EngineFixture::LoadScene(const std::string& name) {
    auto& scenes = m_engine->Scenes();
    // Registration waits for the first load because RegisterScenes is virtual: called from the
    // constructor, it would not reach a derived test's override.
    if (!m_scenesRegistered) {
        RegisterScenes(scenes);
        m_scenesRegistered = true;
    }
    int index = scenes.BuildIndexOf(name);
    // A name that nobody registered gets a scene without a builder, which is how the default
    // "Test" scene comes about.
    if (index < 0) {
        scenes.Register(name, nullptr);
        index = scenes.BuildIndexOf(name);
    }
    scenes.LoadSceneNow(index);
    return *scenes.ActiveScene();
}

void EngineFixture::Restart() {
    m_engine->Quit();
    m_engine.reset();
    m_analytics.reset();
    m_settings.reset();
    StartEngine();
}

}  // namespace testing_support
