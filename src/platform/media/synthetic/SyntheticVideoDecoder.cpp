// A decoder that needs no file: it makes up pictures and a tone for the paths listed in a
// catalogue. Unit tests of anything that plays video use it, so they run fast, exactly and
// without media files; the app itself always decodes real files.
#include "platform/media/synthetic/SyntheticVideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/media/DecodingVideoPlayer.h"
#include "platform/media/PcmStream.h"

namespace platform {

// Adding a path again replaces its clip. A decoder that is already open keeps the copy it took in
// Open.
void SyntheticVideoCatalog::Add(const std::filesystem::path& path, SyntheticClip clip) {
    std::lock_guard lock(m_mutex);
    m_clips[path] = std::move(clip);
}

// Returns a copy, made under the lock, so the caller can use it while another thread adds clips.
// Paths are compared as written: a relative and an absolute path to the same place are different
// keys.
std::optional<SyntheticClip> SyntheticVideoCatalog::Find(const std::filesystem::path& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_clips.find(path);
    if (found == m_clips.end()) {
        return std::nullopt;
    }
    return found->second;
}

// The reverse of the colouring in NextFrame: frame 300 has red 44 and green 1, and 44 + 256 * 1 =
// 300. Indices repeat after 65536 frames. -1 means the texture has no pixel to read.
int SyntheticFrameIndex(const Texture& texture) {
    if (texture.rgba.size() < 4) {
        return -1;
    }
    return texture.rgba[0] + 256 * texture.rgba[1];
}

namespace {

// Computes pictures and sound from a frame counter. Open copies the clip from the catalogue and
// derives the track and the frame count, NextFrame makes the picture at m_next together with the
// sound of the same stretch of time, and Seek just moves m_next. Since both are worked out from
// the position alone, a frame reached by seeking equals the one reached by playing.
class SyntheticVideoDecoder final : public VideoDecoder {
public:
    explicit SyntheticVideoDecoder(std::shared_ptr<const SyntheticVideoCatalog> catalog) : m_catalog(std::move(catalog)) {}

    bool Open(const std::filesystem::path& path, int audioTrack, std::string& error) override {
        const auto clip = m_catalog ? m_catalog->Find(path) : std::nullopt;
        if (!clip) {
            error = "no such synthetic clip";
            return false;
        }
        if (clip->width <= 0 || clip->height <= 0 || clip->frameRate <= 0.0 || clip->length <= 0.0) {
            error = "the synthetic clip is empty";
            return false;
        }
        m_clip = *clip;
        // toneHz is track 0 and moreTracksHz holds tracks 1 and up. With two further tones there
        // are 3 tracks: a request for track 2 plays moreTracksHz[1], while 5 or a negative number
        // falls back to track 0. If toneHz is 0 the clip is silent, whatever moreTracksHz holds,
        // and the track is -1.
        m_tracks = m_clip.toneHz > 0.0 ? 1 + static_cast<int>(m_clip.moreTracksHz.size()) : 0;
        m_track = m_tracks == 0 ? -1 : (audioTrack >= 0 && audioTrack < m_tracks ? audioTrack : 0);
        m_toneHz = m_track > 0 ? m_clip.moreTracksHz[static_cast<size_t>(m_track - 1)] : m_clip.toneHz;
        // Rounds up, so a started frame counts: 1.02 s at 25 per second is 25.5, hence 26 frames.
        // The 1e-9 keeps a product a hair above a whole number from adding a frame.
        m_frameCount = static_cast<int>(std::ceil(m_clip.length * m_clip.frameRate - 1e-9));
        return true;
    }

    VideoStreamInfo Info() const override {
        return {m_clip.width, m_clip.height, m_clip.frameRate, m_clip.length, m_tracks > 0, m_tracks, m_track};
    }

    DecodeStatus NextFrame(VideoFrame& frame, VideoAudioSink& audio, std::string&) override {
        if (m_next >= m_frameCount) {
            return DecodeStatus::EndOfStream;
        }
        const int index = m_next++;
        frame.time = index / m_clip.frameRate;
        frame.width = m_clip.width;
        frame.height = m_clip.height;
        frame.rgba.resize(static_cast<size_t>(m_clip.width) * static_cast<size_t>(m_clip.height) * 4);
        frame.opaque = true;
        const auto red = static_cast<uint8_t>(index % 256);
        const auto green = static_cast<uint8_t>((index / 256) % 256);
        for (size_t i = 0; i < frame.rgba.size(); i += 4) {
            frame.rgba[i] = red;
            frame.rgba[i + 1] = green;
            frame.rgba[i + 2] = 128;
            frame.rgba[i + 3] = 255;
        }
        if (m_tracks > 0) {
            // The sound ends where the next frame starts, or at the clip's length if that comes
            // first, so a last partial frame does not make the sound outlast the clip.
            PushTone(frame.time, std::min(m_clip.length, (index + 1) / m_clip.frameRate), audio);
        }
        return DecodeStatus::Frame;
    }

    bool Seek(double seconds, std::string&) override {
        // Goes to the frame being shown at that time: 1.99 s at 25 per second is 49.75, so frame
        // 49. Times before the start give frame 0; times past the end give m_frameCount, and the
        // next NextFrame reports the end of the stream.
        m_next = std::clamp(static_cast<int>(std::floor(seconds * m_clip.frameRate + 1e-6)), 0, m_frameCount);
        return true;
    }

private:
    void PushTone(double from, double to, VideoAudioSink& audio) {
        // Both ends are rounded to absolute sample numbers. The end of one frame and the start of
        // the next are the same quotient, so they round alike and leave no gap or overlap.
        const auto first = static_cast<int64_t>(std::llround(from * kMixSampleRate));
        const auto last = static_cast<int64_t>(std::llround(to * kMixSampleRate));
        m_samples.resize(static_cast<size_t>(std::max<int64_t>(0, last - first)) * kMixChannels);
        for (int64_t n = first; n < last; ++n) {
            // The phase comes from the sample's number in the clip, not from its place in this
            // block, so the wave runs on without a click from frame to frame.
            const auto value =
                static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * m_toneHz * static_cast<double>(n) / kMixSampleRate));
            const auto at = static_cast<size_t>(n - first) * kMixChannels;
            m_samples[at] = value;
            m_samples[at + 1] = value;
        }
        audio.Push(from, m_samples.data(), static_cast<size_t>(last - first));
    }

    std::shared_ptr<const SyntheticVideoCatalog> m_catalog;
    SyntheticClip m_clip;
    int m_tracks = 0;
    int m_track = -1;
    double m_toneHz = 0.0;
    int m_frameCount = 0;
    int m_next = 0;
    // Kept between calls so that its storage is reused for each frame's sound.
    std::vector<float> m_samples;
};

}  // namespace

std::unique_ptr<VideoDecoder> CreateSyntheticVideoDecoder(std::shared_ptr<const SyntheticVideoCatalog> catalog) {
    return std::make_unique<SyntheticVideoDecoder>(std::move(catalog));
}

// The player gets a factory instead of a decoder. Every call of it makes a new decoder with its
// own position, and all of them share the one catalogue, which the lambda keeps alive.
std::unique_ptr<VideoPlayer> CreateSyntheticVideoPlayer(Logger& logger, std::shared_ptr<const SyntheticVideoCatalog> catalog,
                                                        VideoPlayerOptions options) {
    return std::make_unique<DecodingVideoPlayer>(
        logger, [catalog = std::move(catalog)] { return CreateSyntheticVideoDecoder(catalog); }, options);
}

}  // namespace platform
