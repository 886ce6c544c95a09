#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/CatalogueTypes.h"
#include "platform/routine/Routine.h"

namespace platform {
class Logger;
class WebClient;
}  // namespace platform

namespace brondel {

// Where a downloaded character clip lives: <data folder>/<nameVideo>.mp4. The clip is
// ready exactly when that file exists.
std::filesystem::path CharacterVideoPath(const std::filesystem::path& dataFolder, const std::string& nameVideo);

// Fetches, one after another in catalogue order, the clip of every character that has
// no built-in clip and whose file is not there yet. A body is written under a temporary
// name and renamed when complete, so an interrupted run never leaves a file that counts
// as ready. A `nameVideo` that is not a plain file name is refused and not fetched.
class CharacterVideoDownloader {
public:
    struct Setup {
        std::shared_ptr<const ScaryCharacterAsset> characters;
        std::string baseUrl;  // ends with "/"
        std::filesystem::path dataFolder;
        platform::WebClient* web = nullptr;
        platform::Logger* log = nullptr;
    };

    // The walk, to be started on the component that owns it; stopping the routine
    // abandons the request in flight.
    static platform::Routine Run(Setup setup);
};

}  // namespace brondel
