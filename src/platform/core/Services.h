#pragma once

#include <filesystem>

namespace platform {

class Logger;
class SettingsStore;
class DeviceBridge;
class Reachability;
class Calendar;
struct Screen;
class WebClient;

// The platform services an engine runs with, chosen once by the host (real backends in
// the app, deterministic ones in tests) and owned by it. Every pointer is set.
struct Services {
    Logger* log = nullptr;
    SettingsStore* settings = nullptr;
    DeviceBridge* device = nullptr;
    Reachability* reachability = nullptr;
    Calendar* calendar = nullptr;
    Screen* screen = nullptr;
    WebClient* web = nullptr;
    std::filesystem::path dataFolder;  // the app's persistent data folder
    // Downloaded clips, which can be fetched again (a cache folder); empty: the data folder.
    std::filesystem::path clipFolder;
    const std::filesystem::path& ClipFolder() const { return clipFolder.empty() ? dataFolder : clipFolder; }
    std::filesystem::path contentFolder;  // the shipped content pack
    // Seed of the app's own random draws: 0 asks the system for one; a fixed value makes a
    // run (headless automation, tests) draw the same way every time.
    unsigned randomSeed = 0;
};

}  // namespace platform
