// What the guess game's sound analysis costs. Three figures from one run:
//  - one frame of the two visualisers (the 92-bar spectrum with its 2048-slot transform and
//    the 24 UI bars) over a playing question sound, against the same frame without them;
//  - a 60 s guess session on the virtual clock (questions, sounds, right answers, popups,
//    reveal clips decoded by FFmpeg), with the visualisers and with them switched off, in
//    turns, nine of each;
//  - the anchor: decoding the session's question sounds with FFmpeg, in process and with
//    the ffmpeg command line, to the mixer format.
// The session needs the generated content pack of this build.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "ads/AdsManager.h"
#include "data/ContentLibrary.h"
#include "data/ContentPackLoader.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/Prefab.h"
#include "games/guess/AudioVisualizer.h"
#include "games/guess/GuessAnsItem.h"
#include "games/guess/GuessScreen.h"
#include "games/guess/GuessVideoPlayer.h"
#include "games/guess/Spectrum.h"
#include "games/guess/SpectrumElement.h"
#include "home/HomeUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/device/recording/RecordingDeviceBridge.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/audio/AudioSourceComponent.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/ffmpeg/FfmpegClipProbe.h"
#include "platform/media/ffmpeg/FfmpegVideoDecoder.h"
#include "platform/net/Reachability.h"
#include "platform/net/fake/FakeWebClient.h"
#include "platform/storage/sqlite/SqliteSettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/time/VirtualClock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiBuild.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace {

// The path is fixed when the program is compiled, so the binary reads the pack from that build
// directory wherever it is started.
const std::filesystem::path kPack = BRONDEL_CONTENT_PACK_DIR;
// Each tick moves the engine by this fixed step, however long the tick really takes, so a slow
// machine still does the same number of frames.
constexpr double kFrame = 1.0 / 60.0;

// User plus system time summed over the threads of this process, ended ones included. Children are
// not in it, so the ffmpeg command needs the function below.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The system adds a child here only once it has ended and been waited for. A difference of two
// readings is therefore complete only if the command finished in between, as std::system
// guarantees.
double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// An engine of the app's headless mode: FFmpeg for clips and sounds, the null sound output
// on the virtual clock, the content pack of the build.
struct World {
    // The process id keeps two benchmark processes apart, but Worlds in one process share the
    // name, so one must be gone before the next is made.
    std::filesystem::path data = std::filesystem::temp_directory_path() / fmt::format("guess-bench-{}", ::getpid());
    platform::Logger log;
    std::unique_ptr<platform::SqliteSettingsStore> settings;
    platform::RecordingDeviceBridge device{{.applicationIdentifier = "bench", .productName = "Bench"}};
    platform::FixedReachability reachability;
    platform::FixedCalendar calendar;
    platform::Screen screen;
    platform::FakeWebClient web;
    platform::VirtualClock clock;
    // Holds raw pointers to the members above, so it must be destroyed before them.
    std::unique_ptr<platform::Engine> engine;

    World() {
        std::filesystem::create_directories(data);
        log.SetMinimumLevel(platform::LogLevel::Warning);
        settings = std::make_unique<platform::SqliteSettingsStore>(data / "settings.sqlite3", log);
        platform::Services services;
        services.log = &log;
        services.settings = settings.get();
        services.device = &device;
        services.reachability = &reachability;
        services.calendar = &calendar;
        services.screen = &screen;
        services.web = &web;
        services.dataFolder = data;
        services.contentFolder = kPack;
        // A constant seed starts the engine's random numbers alike in each World, which keeps
        // sessions with and without the visualisers comparable.
        services.randomSeed = 1;
        engine = std::make_unique<platform::Engine>(services);
        platform::VideoPlayerOptions options;
        options.prepareCompletion = platform::PrepareCompletion::NextUpdate;
        platform::MediaSystem& media = platform::MediaSystem::Of(*engine);
        // The options are captured by copy because the factory can be called after this
        // constructor has returned and its local is gone.
        media.SetVideoPlayerFactory([options](platform::Logger& logger) { return platform::CreateFfmpegVideoPlayer(logger, options); });
        media.SetAudioMixer(&platform::AudioSystem::Of(*engine).Mixer());
        media.SetClipProbe(platform::CreateFfmpegClipProbe());
    }
    ~World() {
        // The order matters: the engine was given a pointer to the settings store, and the store
        // has its file in the folder deleted last.
        engine.reset();
        settings.reset();
        std::error_code error;
        // The overload with an error code reports a failed deletion instead of throwing, which
        // would end the program from inside a destructor.
        std::filesystem::remove_all(data, error);
    }
    void Advance(double seconds) {
        // Adding 0.5 rounds to the nearest whole tick. 6.2 s is 372 ticks, and a quotient that
        // comes out a hair under 372 would otherwise be cut to 371.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine->Tick(kFrame);
    }
    // Registers and loads a scene named Bench at once, without waiting for a tick, so callers can
    // add their objects straight away.
    platform::Scene& Scene() {
        auto& scenes = engine->Scenes();
        scenes.Register("Bench", nullptr);
        scenes.LoadSceneNow(scenes.BuildIndexOf("Bench"));
        return *scenes.ActiveScene();
    }
};

// --- One frame of the visualisers ---------------------------------------------------

void VisualiserFrame(benchmark::State& state) {
    const bool withVisualisers = state.range(0) != 0;
    World world;
    platform::Scene& scene = world.Scene();
    platform::GameObject& holder = scene.CreateObject("QuestionSound");
    auto& source = holder.AddComponent<platform::AudioSourceComponent>();
    if (withVisualisers) {
        platform::GameObject& spectrumObject = scene.CreateObject("Spectrum", &holder);
        // Kept inactive until the sound source and the bar template are both set, so the spectrum
        // is never active with half its fields filled.
        spectrumObject.SetActive(false);
        auto& spectrum = spectrumObject.AddComponent<brondel::Spectrum>();
        spectrum.audioSource = source.SelfRef<platform::AudioSourceComponent>();
        spectrum.elementTemplate = brondel::Prefab::Make("Bar", [](platform::GameObject& root) {
            platform::RectOf(root).sizeDelta = {4, 4};
            root.AddComponent<platform::MeshGraphic>().mesh = platform::Mesh::Quad({-1.8f, 0, 3.6f, 4});
            root.AddComponent<brondel::SpectrumElement>();
        });
        spectrumObject.SetActive(true);
        platform::GameObject& bars = scene.CreateObject("AudioVisualizer", &holder);
        for (int i = 0; i < 24; ++i) {
            platform::GameObject& bar = scene.CreateObject("Bar", &bars);
            platform::RectOf(bar);
            bar.AddComponent<platform::Image>();
            bar.AddComponent<brondel::AudioVisualizerObj>();
        }
        // Added last, when its 24 bars already exist as children.
        bars.AddComponent<brondel::AudioVisualizer>();
    }
    source.SetClip(platform::AudioSystem::Of(*world.engine).LoadClip(kPack / "sounds/guess/moss_guess.wav"));
    // The benchmark library decides how many frames to run, so the sound has to loop or later
    // frames could be measured in silence.
    source.SetLoop(true);
    source.Play();
    // Thirty untimed ticks, so the work of starting up stays out of the measured loop.
    world.Advance(0.5);
    for (auto _ : state) world.engine->Tick(kFrame);
}
// Two rows come out, visualisers on and then off; their difference is what the visualisers add to
// a frame.
BENCHMARK(VisualiserFrame)->Arg(1)->Arg(0)->ArgName("visualisers")->Unit(benchmark::kMicrosecond);

// --- A 60 s session ---------------------------------------------------------------

int g_sessionQuestions = 0;

// Walks the object and all its descendants. Only the components are switched and the objects stay
// as they are, so both kinds of session keep the same tree. Components created after the call are
// not reached.
void SetVisualisers(platform::GameObject& object, bool enabled) {
    for (const auto& component : object.components()) {
        if (dynamic_cast<brondel::Spectrum*>(component.get()) || dynamic_cast<brondel::SpectrumElement*>(component.get()) ||
            dynamic_cast<brondel::AudioVisualizer*>(component.get()))
            component->SetEnabled(enabled);
    }
    for (const auto& child : object.children()) SetVisualisers(*child, enabled);
}

// The process CPU time (every thread: the decoders too) of one session; negative when the
// content pack is missing.
double SessionCpu(bool withVisualisers) {
    {
        World world;
        brondel::ContentLibrary& library = world.engine->State<brondel::ContentLibrary>();
        if (!brondel::ContentPackLoader::Load(kPack, library, world.log)) {
            std::fprintf(stderr, "the content pack of this build is missing\n");
            // A negative result makes the median negative too, and main then leaves out the
            // session report.
            return -1;
        }
        platform::Scene& scene = world.Scene();
        platform::GameObject& dataObject = scene.CreateObject("DataManager");
        // Inactive while its lists are filled; switched on below when the assets and the user data
        // are in place.
        dataObject.SetActive(false);
        auto& manager = dataObject.AddComponent<brondel::DataManager>();
        auto& user = scene.CreateObject("DataUser", &dataObject).AddComponent<brondel::DataUser>();
        manager.assetsList = library.Assets();
        manager.gameDatasList = {user.SelfRef<brondel::GameData>()};
        dataObject.SetActive(true);
        scene.CreateObject("AdsManager").AddComponent<brondel::AdsManager>();
        platform::GameObject& canvas = brondel::build::Canvas(scene, "Canvas");
        platform::GameObject& hudObject = brondel::build::Stretch(canvas, "HUD");
        // The same pattern for the HUD: the home and guess screens are built under it before it
        // becomes active.
        hudObject.SetActive(false);
        auto& hud = hudObject.AddComponent<brondel::HUD>();
        auto& home = brondel::showvideo::Screen<brondel::HomeUI>(hudObject, "HomeUI", nullptr);
        hud.Home = home.SelfRef<brondel::HomeUI>();
        brondel::showvideo::BuildGuess(hudObject, hud);
        hudObject.SetActive(true);
        world.engine->Tick(kFrame);
        brondel::GuessScreen& screen = *hud.guessScreen;
        SetVisualisers(screen.gameObject(), withVisualisers);

        const double started = ProcessCpuSeconds();
        screen.Open();
        double elapsed = 0;
        int questions = 0;
        // Keeps the count of session seconds in step with the virtual clock; no wall-clock time
        // enters the loop condition.
        auto run = [&](double seconds) {
            world.Advance(seconds);
            elapsed += seconds;
        };
        run(0.6);
        // The limit is tested only between rounds, and a round takes 6.5 + 6.2 + 0.5 = 13.2 s.
        // Rounds begin at 0.6, 13.8, 27.0, 40.2 and 53.4 s, so five questions are played and the
        // last ends at 66.6 s.
        while (elapsed < 60.0) {
            screen.btnStart->onClick.Invoke();
            run(6.5);
            // Finds the right answer by its number and presses its button, so the screen's own
            // click handlers do the work. The number is read here, after the round has started,
            // since it belongs to the current question.
            for (const auto& item : screen.guessAnsItems)
                if (item->numberAnswer == screen.currentTrueAnsIndex) item->btnAnswer->onClick.Invoke();
            run(6.2);
            screen.player->btnNextQuestion->onClick.Invoke();
            run(0.5);
            ++questions;
        }
        // Set-up and tear-down left out.
        g_sessionQuestions = questions;
        // The return value is computed before World's destructor runs, which is what keeps the
        // tear-down out of the figure.
        return ProcessCpuSeconds() - started;
    }
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty. With nine
// values the result is index 4, the fifth smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// --- The anchor: decoding the question sounds ----------------------------------------

double g_decodeCpu = 0;
// Both decode figures stay 0 if a benchmark filter leaves DecodeQuestionSounds out of the run.
double g_commandLineCpu = 0;

// Takes each entry of the folder whatever its extension, and sorts because directory order is
// unspecified.
std::vector<std::filesystem::path> QuestionSounds() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kPack / "sounds/guess")) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void DecodeQuestionSounds(benchmark::State& state) {
    const auto files = QuestionSounds();
    for (auto _ : state) {
        World world;  // a fresh engine, so no clip comes from its cache
        // Read after the World is built, so this figure holds the decoding alone, while the
        // library's own timing of the iteration includes making the engine.
        const double started = ProcessCpuSeconds();
        for (const auto& file : files) benchmark::DoNotOptimize(platform::AudioSystem::Of(*world.engine).LoadClip(file));
        g_decodeCpu = ProcessCpuSeconds() - started;
    }
    // A baseline, so that only the command started below is counted.
    const double children = ChildrenCpuSeconds();
    std::string command = "ffmpeg -nostdin -v error";
    for (const auto& file : files) command += fmt::format(" -i '{}'", file.string());
    // One ffmpeg process decodes everything: input i is mapped to its own raw output, as 48 kHz
    // stereo float, and thrown away. With two files the command ends in one group for map 0 and
    // one for map 1.
    for (size_t i = 0; i < files.size(); ++i) command += fmt::format(" -map {} -f f32le -ar 48000 -ac 2 -y /dev/null", i);
    if (std::system(command.c_str()) != 0) state.SkipWithError("the ffmpeg command line failed");
    g_commandLineCpu = ChildrenCpuSeconds() - children;
}
// One iteration is enough, as g_decodeCpu keeps only the last one and the command line runs once
// after the loop.
BENCHMARK(DecodeQuestionSounds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// The registered benchmarks run first and leave their decode figures in the globals; the sessions
// follow, outside the benchmark library, and both reports are printed at the end.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Sessions with and without in turns, so that a change in the machine's load meets both
    // alike; the medians are compared.
    constexpr int kPairs = 9;
    std::vector<double> with, without;
    for (int i = 0; i < kPairs; ++i) {
        with.push_back(SessionCpu(true));
        without.push_back(SessionCpu(false));
    }
    const double withCpu = Median(with), withoutCpu = Median(without);
    // Skips the report when a session failed with -1, and keeps the division by withoutCpu away
    // from zero.
    if (withCpu > 0 && withoutCpu > 0) {
        // The percentage is relative to the sessions without visualisers: 1.10 s against 1.00 s
        // would print 10.0 %. The question count is that of the last session run.
        std::printf(
            "\n60 s guess session (%d questions), median CPU of %d runs each: %.3f s with the visualisers, %.3f s "
            "without: the analysis and bars add %.1f %% (goal: at most 10 %%)\n",
            g_sessionQuestions, kPairs, withCpu, withoutCpu, 100.0 * (withCpu - withoutCpu) / withoutCpu);
    }
    std::printf(
        "Anchor, decoding the %zu question sounds: %.3f s CPU in process (FFmpeg libraries), %.3f s CPU by the "
        "ffmpeg command line (ffmpeg -i each.wav -f f32le -ar 48000 -ac 2 /dev/null)\n",
        QuestionSounds().size(), g_decodeCpu, g_commandLineCpu);
    return 0;
}
