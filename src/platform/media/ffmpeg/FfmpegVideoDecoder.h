#pragma once

#include <memory>

#include "platform/core/Log.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

// The decoder that reads real files (MP4 and whatever else libavformat knows).
std::unique_ptr<VideoDecoder> CreateFfmpegVideoDecoder();

// The video player of the app: a DecodingVideoPlayer over the FFmpeg decoder.
std::unique_ptr<VideoPlayer> CreateFfmpegVideoPlayer(Logger& logger, VideoPlayerOptions options = {});

}  // namespace platform
