#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/media/ClipProbe.h"

namespace platform {
class Engine;
}

namespace brondel {

// What the pack says a hosted clip is, by file name ("ivo_call.mp4"): a video that plays
// but is another one (a host serving the wrong file, a swapped cache) is then refused too.
struct HostedClip {
    std::uint64_t bytes = 0;
    std::string sha256;  // 64 lower-case hex digits
};
using HostedClips = std::map<std::string, HostedClip, std::less<>>;

// `probe`, and for a clip the pack describes (by its name, a ".part" suffix ignored) the size
// and SHA-256 too; a mismatch is a clip that is not playable, with the reason.
platform::ClipProbe CheckedAgainstPack(platform::ClipProbe probe, std::shared_ptr<const HostedClips> clips);
// The engine's probe checked against the loaded pack's list.
platform::ClipProbe PackCheckedProbe(platform::Engine& engine);

}  // namespace brondel
