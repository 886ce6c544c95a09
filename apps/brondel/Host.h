#pragma once

#include <csignal>
#include <filesystem>

#include "AdServices.h"
#include "DeviceOverlay.h"
#include "Options.h"
#include "platform/core/Engine.h"
#include "platform/render/PictureFolders.h"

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
    // The pack and the data folder, whose user pictures (a caller's face) show too.
    platform::PictureFolders Pictures() const { return {contentFolder, engine.services().dataFolder}; }
    const volatile std::sig_atomic_t& stopRequested;
};

// Headless: the virtual clock, for --run-for or a scenario script. Returns the exit status.
int RunHeadless(Host& host);
// The desktop window on the real clock; falls back to nothing when there is no display.
int RunWindow(Host& host);

}  // namespace brondel
