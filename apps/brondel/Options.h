#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace brondel {

struct Options {
    bool headless = false;
    double runFor = -1.0;
    std::string dataDir;
    std::string contentDir;
    std::string dumpTree;
    std::string logFile;
    std::string script;
    std::string screenshot;
    std::string selfTestClick;
    bool offline = false;
    std::string cameraFile;
    std::string micFile;
    std::string videoHost;
    // The simulated ad network's behaviour (empty: "fill" in the window, "none" headless)
    // and its seed (negative: fixed in headless runs, drawn in the window).
    std::string ads;
    int64_t adsSeed = -1;
    // Remote settings: a JSON file or URL (empty: remote-config.json in the data folder).
    std::string remoteConfig;
    // How the store answers the in-app review: available, unavailable or fail-launch.
    std::string review = "available";
    // The local date and time the run starts at ("YYYY-MM-DD HH:MM:SS"), moving on with the
    // clock; empty: the system's. For reminders and dates that a run must meet exactly.
    std::string date;
    // The app is opened by a tap on this shown notification (its id in notifications.json).
    int openNotification = 0;
    double maxDownloadMegabytes = 256.0;
    double downloadTimeoutSeconds = 600.0;
    // Headless: draw every frame with the software renderer at this width (0: only the
    // screenshots are drawn), the height following the screen's shape. For measuring.
    int renderEveryFrame = 0;
    // With renderEveryFrame: every this many frames, the frame painted in parts is compared
    // byte for byte with the same frame painted whole; the run fails at the first difference.
    int checkRepaint = 0;
    // The window's size, as --screen-size WIDTHxHEIGHT gives it (0: the default window, the
    // reference screen headless). The app's screen is the largest rectangle of the
    // reference shape inside it; the rest is bars.
    int screenWidth = 0;
    int screenHeight = 0;
    // `expect layout clean` appends its faults to this file and goes on (the screen atlas).
    std::string layoutReport;
    // The language to start in (a code of the pack, e.g. "fr" or the pseudo-language "xx").
    std::string locale;
    bool manPage = false;
    // Every URL only gets the "Would open" note, in the window too (for demos).
    bool noOpen = false;
    // Post what fell due to the desktop's notifications and exit (the systemd timer's run).
    bool deliverDue = false;
};

struct ScreenFit {
    int width = 0;
    int height = 0;
};
// The app's screen in a window of `width` x `height`: the reference shape, as large as fits.
ScreenFit FitScreen(int width, int height, int referenceWidth, int referenceHeight);

// The longest --run-for: a year of frames at 60 a second still fits every counter.
inline constexpr double kMaxRunSeconds = 365.0 * 24 * 3600;

void AddOptions(CLI::App& cli, Options& options);

std::filesystem::path DefaultDataFolder();
// Where downloaded clips go when no --data-dir is given: the user's cache folder (empty: none
// known, and the clips stay in the data folder).
std::filesystem::path DefaultClipFolder();

}  // namespace brondel

namespace platform {
class Logger;
}

namespace brondel {

// Makes the clip folder and moves into it the clips an earlier version kept in the data
// folder (so they are neither fetched again nor left behind); returns the folder to use,
// the data folder itself when the cache cannot be made.
std::filesystem::path PrepareClipFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& cache, platform::Logger& log);
// The content pack the options name, else the one installed beside the binary or the one
// its build folder generated; empty when there is none.
std::filesystem::path ContentFolder(const Options& options);
// Why the pack in that folder cannot be used (empty when its manifest is there to read).
std::string ContentPackProblem(const std::filesystem::path& folder);

}  // namespace brondel
