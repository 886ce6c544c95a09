#pragma once

#include <filesystem>
#include <string>

#include "data/ClipDownload.h"

namespace platform {
class Engine;
}

namespace brondel {

// Deployment settings of one engine, set by the host before the first scene loads.
struct DeploymentSettings {
    // The video host's base URL; empty means the content pack's embedded host.
    std::string videoHostUrl;
    // Size and time bounds of each clip download.
    ClipDownloadLimits clipDownloads;
};

// The base URL clips are fetched from, always ending in "/": the deployment setting, or
// else `file://` + the content pack's video host folder. Empty when there is neither.
std::string VideoHostUrl(platform::Engine& engine);

// A file:// URL for an absolute folder or file, with unsafe characters escaped.
std::string FileUrl(const std::filesystem::path& path);

// Escapes a name for use as one segment of a URL path.
std::string EscapeUrlSegment(const std::string& name);

}  // namespace brondel
