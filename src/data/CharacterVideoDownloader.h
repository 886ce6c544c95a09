#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/CatalogueTypes.h"
#include "data/ClipDownload.h"
#include "platform/media/ClipProbe.h"
#include "platform/routine/Routine.h"

namespace platform {
class Logger;
class Reachability;
class WebClient;
}  // namespace platform

namespace brondel {

// Where a downloaded character clip lives: <data folder>/<nameVideo>.mp4. The clip is
// ready when that file exists and is a whole, playable video.
std::filesystem::path CharacterVideoPath(const std::filesystem::path& dataFolder, const std::string& nameVideo);

// Fetches, in catalogue order, the clip of every character that has no built-in clip and
// no playable file yet (a present file that does not play is removed and fetched again).
// Each body streams to a ".part" file and is renamed only once whole and playable (see
// ClipDownload), so an interrupted run never leaves a file that counts as ready. One clip
// is fetched at a time; a clip still arriving after kPatienceSeconds lets the next one
// start beside it (at most kMaxInFlight at once), so one slow host cannot hold back the
// rest. Offline, nothing is requested until the network returns; then the clips still
// missing are fetched, once. A `nameVideo` that is not a plain file name is refused and
// not fetched.
class CharacterVideoDownloader {
public:
    static constexpr double kPatienceSeconds = 20.0;
    static constexpr size_t kMaxInFlight = 3;

    struct Setup {
        std::shared_ptr<const ScaryCharacterAsset> characters;
        std::string baseUrl;  // ends with "/"
        std::filesystem::path dataFolder;
        platform::WebClient* web = nullptr;
        platform::Logger* log = nullptr;
        platform::Reachability* reachability = nullptr;  // none: taken as online
        platform::ClipProbe probe;
        ClipDownloadLimits limits;
        std::function<double()> now;  // the engine's real time
    };

    // The walk, to be started on the component that owns it; stopping the routine
    // abandons the request in flight.
    static platform::Routine Run(Setup setup);
};

}  // namespace brondel
