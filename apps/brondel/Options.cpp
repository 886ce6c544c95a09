/*
 * Turns the command line into an Options struct and works out the folders and screen rectangle
 * that follow from it. AddOptions binds each option to a field, so a field keeps its default when
 * its option is absent, and bad values are turned away during parsing. The folder functions pass
 * an empty path on as an answer: PrepareClipFolder takes it as no cache and stays in the data
 * folder, and ContentPackProblem takes it as no pack found and returns the message to show.
 */
#include "Options.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/core/Log.h"
#include "platform/time/Calendar.h"

namespace brondel {

namespace {
// A number of seconds or megabytes: finite and within [low, high]. CLI11's own range
// check lets "nan" through, which would then be cast to a frame count.
CLI::Validator FiniteBetween(double low, double high) {
    // CLI11 takes an empty string as accepted and other text as the error to show. The bounds are
    // captured by value because the validator is stored in the option and runs after this function
    // has returned.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            double value = 0.0;
            try {
                size_t used = 0;
                value = std::stod(text, &used);
                // stod stops at the first character it cannot use: for "10s" it returns 10 with
                // used at 2 of 3 characters, so the leftover unit is rejected here.
                if (used != text.size()) return "'" + text + "' is not a number";
            } catch (const std::exception&) {
                // Text without a leading number, the empty string included, and numbers too large
                // for a double, such as 1e999, both arrive here as exceptions.
                return "'" + text + "' is not a number";
            }
            // A nan compares false with both bounds, so only the isfinite test stops it.
            if (!std::isfinite(value) || value < low || value > high)
                return "'" + text + "' is out of range [" + std::to_string(low) + ", " + std::to_string(high) + "]";
            return {};
        },
        "NUMBER");
}
}  // namespace

// The parser keeps references to the fields of options and writes them while parsing, so options
// must outlive the parse.
void AddOptions(CLI::App& cli, Options& options) {
    // ManPage reads this same string back through cli.version() for its title line.
    cli.set_version_flag("--version", std::string("brondel ") + BRONDEL_VERSION);
    // Hidden: the build makes the manual page from the options themselves, so it cannot drift.
    cli.add_flag("--man-page", options.manPage, "Print the manual page (roff) and exit")->group("");
    cli.add_flag("--headless", options.headless, "Run without a window on the virtual clock (60 frames a second)");
    // The check runs only on a value that was given, so the default of -1, which means no limit,
    // remains although it lies outside the range.
    cli.add_option("--run-for", options.runFor, "Stop after this many seconds, saving as on quit")
        ->check(FiniteBetween(0.0, kMaxRunSeconds));
    // An empty value is refused because it would look the same as the option not being given.
    cli.add_option(
           "--data-dir", options.dataDir,
           "The persistent data folder, downloaded clips included (default: $XDG_DATA_HOME/brondel, clips in $XDG_CACHE_HOME/brondel)")
        ->check(CLI::Validator(
            [](std::string& text) { return text.empty() ? std::string("the data folder cannot be empty") : std::string(); }, "DIR"));
    cli.add_option("--content-dir", options.contentDir,
                   "The content pack (default: ../share/brondel beside the binary, else the build folder's content/)");
    cli.add_option("--dump-tree", options.dumpTree, "At the end, write the loaded scenes as JSON to this file");
    cli.add_option("--log-file", options.logFile, "Write the log lines to this file");
    cli.add_flag("--offline", options.offline, "Behave as if the device had no network");
    cli.add_flag("--deliver-due", options.deliverDue,
                 "Post every reminder and delayed call that has fallen due to the desktop's notifications, then exit");
    cli.add_flag("--no-open", options.noOpen, "Open no web page on the desktop: every URL only gets the \"Would open\" note");
    cli.add_option("--video-host", options.videoHost,
                   "Base URL of the video host that character clips are fetched from (default: the content pack's video-host/ folder)");
    cli.add_option("--ads", options.ads, "The simulated ad network: fill, none, flaky or slow (default: fill in the window, none headless)")
        ->check(CLI::IsMember({"fill", "none", "flaky", "slow", "broken"}));
    cli.add_option("--ads-seed", options.adsSeed, "Seed of the simulated ad network (default: fixed headless, random in the window)");
    cli.add_option("--remote-config", options.remoteConfig,
                   "Remote ad settings: a JSON file or URL (default: remote-config.json in the data folder)");
    cli.add_option("--review", options.review,
                   "The simulated store review: available, unavailable (the request fails) or fail-launch (the card fails)")
        ->check(CLI::IsMember({"available", "unavailable", "fail-launch"}));
    cli.add_option("--date", options.date, "Start the local clock at this date and time (\"YYYY-MM-DD HH:MM:SS\"), moving on with the run")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // The parsed result is only tested and then dropped; options.date keeps the text
                // as typed.
                return platform::ParseDateTime(text) ? std::string() : "'" + text + "' is not a date and time YYYY-MM-DD HH:MM:SS";
            },
            "DATE"));
    // Ids start at 1, which leaves the field's default of 0 to mean that no notification was
    // named.
    cli.add_option("--open-notification", options.openNotification,
                   "Open the app as a tap on this shown notification would (its id in DATA/notifications.json)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option("--max-download-mb", options.maxDownloadMegabytes, "Refuse a clip download larger than this many megabytes")
        ->check(FiniteBetween(0.001, 1e6));
    cli.add_option("--download-timeout", options.downloadTimeoutSeconds, "Give up a clip download that takes longer than this many seconds")
        ->check(FiniteBetween(0.001, 1e7));
    cli.add_option("--camera-file", options.cameraFile, "Use this video file as the camera");
    cli.add_option("--mic-file", options.micFile, "Play this sound or video file as the microphone, from its start each time it opens");
    cli.add_option("--script", options.script, "Run a scenario script (see docs/automation.md); needs --headless");
    cli.add_option("--screenshot", options.screenshot, "At the end, write the screen as PNG to this file");
    cli.add_option("--render-every-frame", options.renderEveryFrame,
                   "Headless: draw every frame with the software renderer at this width, as a window would (for benchmarks)")
        ->check(CLI::Range(0, 4096));
    cli.add_option("--check-repaint", options.checkRepaint,
                   "Headless, with --render-every-frame: every this many frames, check that the frame painted in parts is "
                   "the frame painted whole, byte for byte; fail the run at the first difference")
        ->check(CLI::Range(1, 1000));
    // One value fills two fields, so this option uses a callback instead of a bound variable. Both
    // are assigned after the test, so a bad size changes neither.
    cli.add_option_function<std::string>(
           "--screen-size",
           [&options](const std::string& text) {
               int width = 0, height = 0;
               char x = 0;
               std::istringstream in(text);
               // "405x720" reads as 405, 'x', 720, and reading the last number runs into the end
               // of the text, which sets eof. "405x720px" stops before the p, so eof is not set
               // and it is refused; "405x" fails on the missing height. A number too large for an
               // int fails the read as well.
               if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 64 || height < 64 || width > 8192 || height > 8192)
                   throw CLI::ValidationError("--screen-size", "'" + text + "' is not WIDTHxHEIGHT between 64 and 8192 pixels");
               options.screenWidth = width;
               options.screenHeight = height;
           },
           "The window's size in pixels, WIDTHxHEIGHT (e.g. 405x720): headless, the app's screen is the largest "
           "rectangle of the reference shape inside it, as in such a window")
        ->type_name("WxH");
    cli.add_option("--layout-report", options.layoutReport,
                   "Scripts: `expect layout clean` appends the faults it finds to this file and goes on, so one run "
                   "lists the faults of every screen it visits (scripts/atlas.sh)");
    cli.add_option("--locale", options.locale,
                   "Start in this language of the content pack (en, fr, es, or the pseudo-language xx that the "
                   "language list leaves out), as if the language popup had chosen it");
    cli.add_option("--self-test-click", options.selfTestClick,
                   "Debug: once the app runs, click the object at this path through the window system (several: PATH,PATH,...)");
}

// Tries the full width first and falls back to the full height. With a 9 x 16 reference, a 405 x
// 720 window needs a height of 405 * 16 / 9 = 720, which fits. An 800 x 720 window would need
// 1422, so the height is kept and the width becomes 720 * 9 / 16 = 405.
ScreenFit FitScreen(int width, int height, int referenceWidth, int referenceHeight) {
    // Without a usable reference shape the whole window is the screen; this also keeps zero out of
    // the divisions below.
    if (referenceWidth <= 0 || referenceHeight <= 0) return {width, height};
    // Whole pixels of the reference shape, as the window's viewport has them.
    const int byWidth = static_cast<int>(static_cast<long long>(width) * referenceHeight / referenceWidth);
    // The division rounds down, so the result does not exceed the window by a rounded-up pixel.
    if (byWidth <= height) return {width, byWidth};
    return {static_cast<int>(static_cast<long long>(height) * referenceWidth / referenceHeight), height};
}

std::filesystem::path DefaultDataFolder() {
    // getenv gives null for an unset variable, and one set to nothing counts as unset too;
    // otherwise the result would be the relative path "brondel".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brondel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/brondel";
    // With neither variable set, the folder depends on where the program was started.
    return std::filesystem::current_path() / "brondel-data";
}

std::filesystem::path DefaultClipFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brondel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache/brondel";
    // Unlike the data folder there is no fallback to the current directory: PrepareClipFolder
    // answers an empty path by keeping clips with the data.
    return {};
}

std::filesystem::path PrepareClipFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& cache,
                                        platform::Logger& log) {
    std::error_code error;
    if (cache.empty()) return dataFolder;
    // A folder that already exists is not an error, so later runs pass through here and pick up
    // clips still left in the data folder.
    std::filesystem::create_directories(cache, error);
    if (error) {
        log.Warning("Cannot make the clip cache {} ({}); clips stay in the data folder", cache.string(), error.message());
        return dataFolder;
    }
    // Only the data folder's own top level held clips; recordings live in a folder of their own.
    int moved = 0;
    // The iterator does not descend into subfolders. If the data folder cannot be opened, for
    // instance because it does not exist yet, the loop has nothing to visit and the cache is still
    // returned.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder, error)) {
        const std::filesystem::path& file = entry.path();
        // The comparison is case-sensitive and looks at the last extension only, so "a.mp4.part"
        // stays where it is, as does a directory named like a clip.
        if (file.extension() != ".mp4" || !entry.is_regular_file(error)) continue;
        const std::filesystem::path target = cache / file.filename();
        // On POSIX a rename replaces an existing target, so this test keeps the cache's copy; the
        // one in the data folder then stays there.
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(file, target, error);
        // Each filesystem call resets error, so it must be read right after the rename. A clip
        // that could not be moved stays in place, uncounted, and the loop goes on.
        if (!error) ++moved;
    }
    if (moved > 0) log.Info("Moved {} downloaded clip(s) from the data folder to {}", moved, cache.string());
    return cache;
}

std::filesystem::path ContentFolder(const Options& options) {
    // A folder named by the user is returned unchecked, without falling back to the search below;
    // ContentPackProblem can then name that folder in its message.
    if (!options.contentDir.empty()) return options.contentDir;
    // Found from where the binary is, not from where it was built: an installed copy
    // (PREFIX/bin) reads PREFIX/share/brondel, one run from its build folder (build/bin)
    // reads build/content, and a moved tree still finds its own pack.
    std::error_code error;
    // On Linux this link leads to the running binary's full path, whatever the current directory
    // or the way it was started.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = binary.parent_path();
    // The installed location is tried first, and a folder counts only if it holds pack.json. For
    // /usr/bin/brondel the first candidate is /usr/bin/../share/brondel, returned as
    // /usr/share/brondel.
    for (const std::filesystem::path& candidate : {folder / ".." / "share" / "brondel", folder / ".." / "content"})
        if (std::filesystem::is_regular_file(candidate / "pack.json", error)) return candidate.lexically_normal();
    return {};
}

// The tests go from no folder, to no manifest, to a manifest that yields no data, so the message
// names the first thing that is wrong. The manifest's content is not parsed here.
std::string ContentPackProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "no content pack found beside the binary (../share/brondel) or in its build folder; pass --content-dir";
    const std::filesystem::path manifest = folder / "pack.json";
    std::error_code error;
    if (!std::filesystem::is_regular_file(manifest, error)) return "no content pack at " + folder.string() + " (pack.json is missing)";
    std::ifstream in(manifest);
    // A file can exist and still not open, for example for lack of read permission. Peeking asks
    // for the first byte without consuming it and gives eof for an empty file.
    if (!in || in.peek() == std::ifstream::traits_type::eof())
        return "the content pack at " + folder.string() + " cannot be read (pack.json is unreadable or empty)";
    return {};
}

}  // namespace brondel
