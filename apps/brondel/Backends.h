#pragma once

#include <filesystem>
#include <memory>

#include "Options.h"
#include "platform/media/indicator/IndicatorTorch.h"
#include "platform/net/curl/CurlWebClient.h"
#include "platform/services/file/FileNotificationCenter.h"
#include "platform/services/jsonl/JsonlAnalytics.h"

namespace platform {
class Engine;
class Logger;
}  // namespace platform

namespace brondel {

// The real backends of the desktop app that live as long as the engine: web, analytics,
// the torch indicator. Sound, video and cameras are handed to the engine's systems.
struct Backends {
    Backends(const std::filesystem::path& dataFolder, platform::Logger& log)
        : analytics(dataFolder, log), web(log), torch(log), notifications(dataFolder / "notifications.json", log) {}

    platform::JsonlAnalytics analytics;
    platform::CurlWebClient web;
    platform::IndicatorTorch torch;
    platform::FileNotificationCenter notifications;
};

// Gives the engine its analytics, local notifications (delivering what fell due while the
// app was closed, and opening it from the one --open-notification names), sound output, video players, cameras, torch, text
// metrics for layout and the video host. Headless runs mix sound on the virtual clock and discard it, and prepare
// clips on the next frame so they repeat exactly.
void InstallBackends(platform::Engine& engine, const Options& options, Backends& backends, platform::Logger& log);

}  // namespace brondel
