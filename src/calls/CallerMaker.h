#pragma once

#include <optional>
#include <string>

#include "data/OwnCallers.h"
#include "platform/gfx/Texture.h"
#include "platform/media/audio/AudioClip.h"

namespace platform {
class Engine;
}

namespace brondel {

// What a caller is made of. For an edit, a part left empty keeps what the caller has.
struct CallerParts {
    int editing = 0;
    std::string name;
    std::optional<platform::Texture> picture;  // square, as ImportCallerPicture gives it
    platform::AudioClipPtr voice;
};

// The caller kept, or the string-table key of why not.
struct MadeCaller {
    std::optional<OwnCaller> caller;
    std::string message;
};

// Writes the picture and the clip (each under a temporary name, then renamed), then stores
// the list; on any failure the files it wrote are removed, so nothing half made stays.
MadeCaller MakeCaller(platform::Engine& engine, const CallerParts& parts);

}  // namespace brondel
