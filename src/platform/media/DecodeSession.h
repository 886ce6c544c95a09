#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/VideoAudioBuffer.h"
#include "platform/media/VideoDecoder.h"

namespace platform {

// One opened file on its worker thread: it opens the decoder, decodes the first picture,
// then keeps `kFramesAhead` pictures queued ahead of the one on screen, seeking when asked.
// Everything below the mutex is shared with the player, which takes frames off the queue.
struct DecodeSession {
    // Frames decoded ahead of the one on screen.
    static constexpr size_t kFramesAhead = 4;

    enum class State { Opening, Opened, Failed };
    struct QueuedFrame {
        uint64_t generation = 0;
        VideoFrame frame;
    };

    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Opening;
    std::string error;
    VideoStreamInfo info;
    std::deque<QueuedFrame> queue;
    std::vector<std::vector<uint8_t>> pool;
    bool endOfStream = false;
    std::string decodeError;
    bool stop = false;
    // Bumped by every seek, so a frame decoded before it is never shown after it.
    uint64_t generation = 0;
    bool seekPending = false;
    double seekTime = 0.0;
    std::thread worker;

    // Keeps a spent picture buffer for the next frame; called with the mutex held.
    void Recycle(std::vector<uint8_t>&& buffer);
    // The worker's loop, until `stop`.
    void Run(const VideoDecoderFactory& factory, const std::filesystem::path& path, int audioTrack, double startTime,
             const std::shared_ptr<VideoAudioBuffer>& audio);
    // The decoder with the first picture queued and the session opened; nothing (the
    // session failed, with its reason) when the clip cannot be opened or holds no picture.
    std::unique_ptr<VideoDecoder> Open(const VideoDecoderFactory& factory, const std::filesystem::path& path, int audioTrack,
                                       double startTime, VideoAudioBuffer& audio);
    // Keeps kFramesAhead pictures queued until `stop`, seeking when asked.
    void DecodeAhead(VideoDecoder& decoder, VideoAudioBuffer& audio);
    // Called with the lock held, which it lets go while the decoder seeks.
    void SeekAsked(VideoDecoder& decoder, VideoAudioBuffer& audio, std::unique_lock<std::mutex>& lock);
};

}  // namespace platform
