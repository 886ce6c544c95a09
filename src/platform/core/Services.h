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
    std::filesystem::path dataFolder;     // the app's persistent data folder
    std::filesystem::path contentFolder;  // the shipped content pack
};

}  // namespace platform
