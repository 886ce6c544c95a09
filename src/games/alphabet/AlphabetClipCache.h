#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/ClipDownload.h"
#include "platform/media/ClipProbe.h"
#include "platform/routine/Routine.h"

namespace platform {
class Logger;
class Reachability;
class WebClient;
}  // namespace platform

namespace brondel {

// The on-device cache of alphabet clips that do not ship with the app: one file per clip,
// named after the clip's file name, in the data folder. A clip is ready exactly when its
// file is there and playable: a fetch streams the body into a part file beside it, checks
// it with the probe and only then renames it into place.
struct AlphabetClipCache {
    enum class Result { Cached, Fetched, Failed };

    // The clips being fetched by the routines of one player, with the fraction received.
    // Fetches of one clip share its part file, so a second fetch waits for the first
    // instead of writing into the same file.
    struct InFlight {
        std::map<std::filesystem::path, float> fraction;
    };

    std::filesystem::path dataFolder;
    std::string baseUrl;  // joined to the file name with nothing between
    platform::WebClient* web = nullptr;
    // A phone without a network reaches no host, whatever the host's address says.
    const platform::Reachability* reachability = nullptr;
    platform::Logger* log = nullptr;
    // Tells a whole clip from a cut one or an error page.
    platform::ClipProbe probe;
    ClipDownloadLimits limits;
    // The engine's real time, which a download's deadline counts on.
    std::function<double()> now;
    std::shared_ptr<InFlight> inFlight;

    // The cache file of `fileName`; none for a name that is not a plain file name.
    std::optional<std::filesystem::path> PathOf(const std::string& fileName) const;
    // Whether a playable copy is cached. One that is not playable is removed (logged), so
    // that it is fetched again.
    bool IsCached(const std::string& fileName) const;

    // Fetches `fileName` unless it is cached. `progress` hears the fraction received once
    // per frame while the request runs; `done` hears the outcome and, on failure, a text a
    // person can read. Stopping the routine abandons the request and reports nothing (what
    // arrived stays in the part file for the next fetch to resume).
    // The cache is taken by value, as the routine may outlive the caller's copy.
    static platform::Routine Fetch(AlphabetClipCache cache, std::string fileName, std::function<void(float)> progress,
                                   std::function<void(Result, const std::string& error)> done);
};

}  // namespace brondel
