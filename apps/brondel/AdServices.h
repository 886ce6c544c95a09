#pragma once

#include <memory>

#include "Options.h"
#include "platform/core/Engine.h"
#include "platform/render/AdOverlay.h"
#include "platform/services/simulated/SimulatedAdNetwork.h"
#include "platform/services/web/WebRemoteConfig.h"

namespace platform {
class Logger;
class Reachability;
}  // namespace platform

namespace brondel {

// The ad network and remote settings of the desktop app: the simulated network serving
// house ads of the content pack, drawn over the app, and the remote settings read from a
// JSON file or URL. Both are answered once a frame on the main thread.
class AdServices {
public:
    AdServices(platform::Engine& engine, const Options& options, platform::Logger& log);
    ~AdServices();
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

    platform::SimulatedAdNetwork& network() { return *m_network; }
    platform::AdOverlay& overlay() { return *m_overlay; }
    platform::WebRemoteConfig& remoteConfig() { return *m_remoteConfig; }

private:
    platform::Engine& m_engine;
    std::unique_ptr<platform::SimulatedAdNetwork> m_network;
    std::unique_ptr<platform::AdOverlay> m_overlay;
    std::unique_ptr<platform::WebRemoteConfig> m_remoteConfig;
    platform::Subscription m_hook;
    platform::Subscription m_clicks;
};

}  // namespace brondel
