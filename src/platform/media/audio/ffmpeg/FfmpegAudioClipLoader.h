#pragma once

// Decodes sound files with FFmpeg (any container and codec it reads) and resamples them
// with swresample into the mixer format. The loader the app and tests use for real files.

#include "platform/media/audio/AudioClipLoader.h"

namespace platform {

class Logger;

class FfmpegAudioClipLoader : public AudioClipLoader {
public:
    explicit FfmpegAudioClipLoader(Logger& logger) : m_logger(logger) {}

    AudioClipPtr Load(const std::filesystem::path& path, std::string name = {}) override;

private:
    Logger& m_logger;
};

}  // namespace platform
