#include "platform/media/DecodeSession.h"

namespace platform {

void DecodeSession::Recycle(std::vector<uint8_t>&& buffer) {
    if (pool.size() < kFramesAhead + 2) {
        pool.push_back(std::move(buffer));
    }
}

void DecodeSession::Run(const VideoDecoderFactory& factory, std::filesystem::path path, int audioTrack, double startTime,
                        std::shared_ptr<VideoAudioBuffer> audio) {
    auto fail = [this](std::string reason) {
        std::lock_guard lock(mutex);
        state = State::Failed;
        error = std::move(reason);
        changed.notify_all();
    };
    std::unique_ptr<VideoDecoder> decoder = factory();
    std::string reason;
    if (!decoder || !decoder->Open(path, audioTrack, reason)) {
        fail(reason.empty() ? "it cannot be opened" : reason);
        return;
    }
    audio->Reset(startTime);
    if (startTime > 0.0 && !decoder->Seek(startTime, reason)) {
        fail(reason);
        return;
    }
    VideoFrame first;
    const DecodeStatus status = decoder->NextFrame(first, *audio, reason);
    if (status != DecodeStatus::Frame) {
        fail(status == DecodeStatus::Failed ? reason : "it holds no picture");
        return;
    }
    {
        std::lock_guard lock(mutex);
        info = decoder->Info();
        queue.push_back({0, std::move(first)});
        state = State::Opened;
        changed.notify_all();
    }
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return stop || seekPending || (!endOfStream && queue.size() < kFramesAhead); });
        if (stop) {
            return;
        }
        if (seekPending) {
            const double target = seekTime;
            seekPending = false;
            lock.unlock();
            audio->Reset(target);
            const bool sought = decoder->Seek(target, reason);
            lock.lock();
            if (!sought) {
                endOfStream = true;
                decodeError = reason;
                changed.notify_all();
            }
            continue;
        }
        const uint64_t decodingGeneration = generation;
        VideoFrame next;
        if (!pool.empty()) {
            next.rgba = std::move(pool.back());
            pool.pop_back();
        }
        lock.unlock();
        const DecodeStatus result = decoder->NextFrame(next, *audio, reason);
        lock.lock();
        if (decodingGeneration != generation) {
            Recycle(std::move(next.rgba));
            continue;
        }
        if (result == DecodeStatus::Frame) {
            queue.push_back({decodingGeneration, std::move(next)});
        } else {
            endOfStream = true;
            if (result == DecodeStatus::Failed) {
                decodeError = reason;
            }
        }
        changed.notify_all();
    }
}

}  // namespace platform
