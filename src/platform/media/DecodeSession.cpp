/*
 * Runs a video decoder on a worker thread and passes its pictures to the player through a queue
 * guarded by one mutex. `Run` opens the clip and, if that succeeds, stays in `DecodeAhead` until
 * `stop` is set. Each change of the shared state is announced through `changed`, on which both
 * sides wait. The mutex is released during decoding and seeking, so the generation number tells
 * whether a picture still belongs to the current position.
 */
#include "platform/media/DecodeSession.h"

namespace platform {

void DecodeSession::Recycle(std::vector<uint8_t>&& buffer) {
    // At most six buffers are kept; a further one is freed when the caller's vector goes.
    if (pool.size() < kFramesAhead + 2) {
        pool.push_back(std::move(buffer));
    }
}

void DecodeSession::Run(const VideoDecoderFactory& factory, const std::filesystem::path& path, int audioTrack, double startTime,
                        const std::shared_ptr<VideoAudioBuffer>& audio) {
    if (std::unique_ptr<VideoDecoder> decoder = Open(factory, path, audioTrack, startTime, *audio)) DecodeAhead(*decoder, *audio);
}

std::unique_ptr<VideoDecoder> DecodeSession::Open(const VideoDecoderFactory& factory, const std::filesystem::path& path, int audioTrack,
                                                  double startTime, VideoAudioBuffer& audio) {
    // Publishes the failure under the mutex and wakes a player that waits for the state to leave
    // Opening. The null it returns becomes the caller's empty decoder.
    auto fail = [this](std::string reason) {
        std::lock_guard lock(mutex);
        state = State::Failed;
        error = std::move(reason);
        changed.notify_all();
        return nullptr;
    };
    std::unique_ptr<VideoDecoder> decoder = factory();
    std::string reason;
    if (!decoder || !decoder->Open(path, audioTrack, reason)) return fail(reason.empty() ? "it cannot be opened" : reason);
    // Must come before the first decode, which already writes sound into this buffer.
    audio.Reset(startTime);
    if (startTime > 0.0 && !decoder->Seek(startTime, reason)) return fail(reason);
    VideoFrame first;
    const DecodeStatus status = decoder->NextFrame(first, audio, reason);
    if (status != DecodeStatus::Frame) return fail(status == DecodeStatus::Failed ? reason : "it holds no picture");
    std::lock_guard lock(mutex);
    info = decoder->Info();
    queue.push_back({0, std::move(first)});
    state = State::Opened;
    changed.notify_all();
    return decoder;
}

void DecodeSession::SeekAsked(VideoDecoder& decoder, VideoAudioBuffer& audio, std::unique_lock<std::mutex>& lock) {
    const double target = seekTime;
    // Target and flag are taken before the lock is released, so a newer seek made meanwhile sets
    // the flag again and gets its own turn.
    seekPending = false;
    lock.unlock();
    // The player has reset the sound as well, but a decode still running then may have added sound
    // from the old position since.
    audio.Reset(target);
    std::string reason;
    const bool sought = decoder.Seek(target, reason);
    lock.lock();
    if (!sought) {
        // Marking the end keeps the worker from decoding at an unknown position and lets a waiting
        // player go on.
        endOfStream = true;
        decodeError = reason;
        changed.notify_all();
    }
}

void DecodeSession::DecodeAhead(VideoDecoder& decoder, VideoAudioBuffer& audio) {
    std::string reason;
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return stop || seekPending || (!endOfStream && queue.size() < kFramesAhead); });
        if (stop) {
            return;
        }
        if (seekPending) {
            SeekAsked(decoder, audio, lock);
            continue;
        }
        // Noted before unlocking: if a seek raises the number during the decode, the result is
        // stale, and even an end or a failure it reports is ignored.
        const uint64_t decodingGeneration = generation;
        VideoFrame next;
        if (!pool.empty()) {
            next.rgba = std::move(pool.back());
            pool.pop_back();
        }
        lock.unlock();
        const DecodeStatus result = decoder.NextFrame(next, audio, reason);
        lock.lock();
        if (decodingGeneration != generation) {
            Recycle(std::move(next.rgba));
            continue;
        }
        if (result == DecodeStatus::Frame) {
            queue.push_back({decodingGeneration, std::move(next)});
        } else {
            // The worker now sleeps until a seek clears this flag or the session is stopped.
            endOfStream = true;
            if (result == DecodeStatus::Failed) {
                decodeError = reason;
            }
        }
        changed.notify_all();
    }
}

}  // namespace platform
