#pragma once

#include <filesystem>
#include <string>

#include "platform/media/audio/AudioClip.h"

namespace platform {

// Turns a sound file into a clip in the mixer format.
//
// A backend must implement:
//   Load  decode the whole file, resample to the mixer format and name the clip (the file
//         name without its extension when no name is given); on a missing, unreadable or
//         soundless file, log one line naming the file and return nullptr.
class AudioClipLoader {
public:
    virtual ~AudioClipLoader() = default;
    virtual AudioClipPtr Load(const std::filesystem::path& path, std::string name = {}) = 0;
};

}  // namespace platform
