#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoPlayer.h"

namespace platform {

// A clip the synthetic decoder makes up: every picture is one flat colour that tells its frame
// index, and the sound is a sine tone.
struct SyntheticClip {
    int width = 64;
    int height = 48;
    double frameRate = 25.0;
    double length = 4.0;
    // 0 for a clip without sound.
    double toneHz = 440.0;
    // The tones of further sound tracks (track 1, 2 ...), for a clip with one per language.
    std::vector<double> moreTracksHz;
};

// The files the synthetic decoder pretends exist; any other path fails to open.
class SyntheticVideoCatalog {
public:
    void Add(const std::filesystem::path& path, SyntheticClip clip);
    std::optional<SyntheticClip> Find(const std::filesystem::path& path) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::filesystem::path, SyntheticClip> m_clips;
};

// The frame index a synthetic picture stands for (red = index % 256, green = index / 256).
int SyntheticFrameIndex(const Texture& texture);

std::unique_ptr<VideoDecoder> CreateSyntheticVideoDecoder(std::shared_ptr<const SyntheticVideoCatalog> catalog);
std::unique_ptr<VideoPlayer> CreateSyntheticVideoPlayer(Logger& logger, std::shared_ptr<const SyntheticVideoCatalog> catalog,
                                                        VideoPlayerOptions options = {});

}  // namespace platform
