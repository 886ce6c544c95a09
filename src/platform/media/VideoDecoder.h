#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct VideoStreamInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    double length = 0.0;
    bool hasAudio = false;
    // How many sound tracks the file holds, and which of them (counted from 0 in file order)
    // is decoded; -1 when none is.
    int audioTracks = 0;
    int audioTrack = -1;
};

// One decoded picture. The buffer is recycled between frames, so a decoder resizes it only
// when the picture size changes.
struct VideoFrame {
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Every alpha is 255: the clip's pictures carry no transparency.
    bool opaque = false;
};

// Where a decoder puts the sound it meets while decoding pictures: mixer format (interleaved
// stereo float, 48 kHz), stamped with the clip time of its first sample.
class VideoAudioSink {
public:
    virtual ~VideoAudioSink() = default;
    virtual void Push(double time, const float* interleaved, size_t frameCount) = 0;
};

enum class DecodeStatus { Frame, EndOfStream, Failed };

// The part of a video player that reads a file. Used from one worker thread at a time.
//
// A backend must implement:
// - Open: open the file and its best video stream, and its sound track number `audioTrack`
//   (counted from 0 in file order; the first when the file has fewer), if it has sound;
//   false and a reason when it cannot.
// - Info: size, frame rate and length of what Open found.
// - NextFrame: the next picture in presentation order, converted to RGBA; sound decoded on
//   the way goes to the sink.
// - Seek: after it, NextFrame starts with the picture that is on screen at `seconds`.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;
    virtual bool Open(const std::filesystem::path& path, int audioTrack, std::string& error) = 0;
    virtual VideoStreamInfo Info() const = 0;
    virtual DecodeStatus NextFrame(VideoFrame& frame, VideoAudioSink& audio, std::string& error) = 0;
    virtual bool Seek(double seconds, std::string& error) = 0;
};

using VideoDecoderFactory = std::function<std::unique_ptr<VideoDecoder>()>;

}  // namespace platform
