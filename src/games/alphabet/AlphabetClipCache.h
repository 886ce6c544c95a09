#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/routine/Routine.h"

namespace platform {
class Logger;
class Reachability;
class WebClient;
}  // namespace platform

namespace brondel {

// The on-device cache of alphabet clips that do not ship with the app: one file per clip,
// named after the clip's file name, in the data folder. A clip is ready exactly when its
// file exists, so a fetch writes the body under a temporary name and renames it when whole.
struct AlphabetClipCache {
    enum class Result { Cached, Fetched, Failed };

    std::filesystem::path dataFolder;
    std::string baseUrl;  // joined to the file name with nothing between
    platform::WebClient* web = nullptr;
    // A phone without a network reaches no host, whatever the host's address says.
    const platform::Reachability* reachability = nullptr;
    platform::Logger* log = nullptr;

    // The cache file of `fileName`; none for a name that is not a plain file name.
    std::optional<std::filesystem::path> PathOf(const std::string& fileName) const;
    bool IsCached(const std::string& fileName) const;

    // Fetches `fileName` unless it is cached. `progress` hears the fraction received once
    // per frame while the request runs; `done` hears the outcome and, on failure, a text a
    // person can read. Stopping the routine abandons the request and reports nothing.
    // The cache is taken by value, as the routine may outlive the caller's copy.
    static platform::Routine Fetch(AlphabetClipCache cache, std::string fileName, std::function<void(float)> progress,
                                   std::function<void(Result, const std::string& error)> done);
};

}  // namespace brondel
