#pragma once

#include <csignal>
#include <filesystem>

#include "AdServices.h"
#include "DeviceOverlay.h"
#include "Options.h"

namespace platform {
class Engine;
class Logger;
class SystemReachability;
}  // namespace platform

namespace brondel {

// What both runners share: the built engine and the host-side services around it.
struct Host {
    const Options& options;
    platform::Engine& engine;
    platform::Logger& log;
    platform::SystemReachability& reachability;
    DeviceOverlay& overlay;
    AdServices& ads;
    std::filesystem::path contentFolder;
    const volatile std::sig_atomic_t& stopRequested;
};

// Headless: the virtual clock, for --run-for or a scenario script. Returns the exit status.
int RunHeadless(Host& host);
// The desktop window on the real clock; falls back to nothing when there is no display.
int RunWindow(Host& host);

}  // namespace brondel
