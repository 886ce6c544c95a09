#pragma once

#include <filesystem>
#include <string>

#include "platform/media/VideoPlayer.h"

namespace platform {

// The file a player's source names: the clip's file, a local path, or a `file://` URL
// unescaped. A source the player cannot read (streaming over http) keeps its text as the
// path and says why in `refusal`.
struct VideoSource {
    std::filesystem::path path;
    std::string refusal;
};

VideoSource ResolveVideoSource(VideoSourceMode mode, const VideoClip* clip, const std::string& url);

}  // namespace platform
