#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/media/PcmStream.h"

namespace platform {

class Logger;

// What a recording is made of. The sound is always the mixer's format.
struct RecordingSettings {
    int width = 360;
    int height = 640;
    int framesPerSecond = 30;
    // Pictures waiting for the encoder; one more is dropped (or waited for, see
    // RecorderOptions) so a slow encoder never grows the memory.
    size_t maxQueuedFrames = 8;
    // Seconds of sound waiting for the encoder; older sound is dropped past this.
    double maxQueuedAudioSeconds = 2.0;
};

// What a finished recording came to; `ok` false means no file was made.
struct RecordingResult {
    bool ok = false;
    std::filesystem::path file;
    // From the first picture to the end of the last one (or of the sound, if longer).
    double seconds = 0.0;
    int64_t framesWritten = 0;
    int64_t framesDropped = 0;
    std::string problem;
};

// What the encoder does when its picture queue is full: the app's frame loop never waits on
// it and drops the picture; the headless runner waits so every run writes the same frames.
enum class RecorderBackpressure { DropFrames, Wait };
// Whether Finish returns at once (the result comes later through TakeResult) or only once
// the file is complete (headless runs, so a script sees the same frame every time).
enum class RecorderCompletion { Background, Blocking };

struct RecorderOptions {
    RecorderBackpressure backpressure = RecorderBackpressure::DropFrames;
    RecorderCompletion completion = RecorderCompletion::Background;
};

// Writes the call's pictures and sound into a video file. The file is written under a
// temporary name (file + kPartialSuffix) and renamed to `file` only once it is complete,
// so a crash or a kill never leaves a half file under the real name.
//
// A backend must implement:
//   Start: opens the temporary file and the encoders; false (logged) when it cannot.
//   PushVideo: takes a copy of an RGBA picture of the settings' size, stamped with the
//     seconds since the start; main thread; never waits under DropFrames.
//   PushAudio: interleaved mixer-format sound, from any thread (the mixer's own).
//   Finish: no more input; completes the file and renames it into place.
//   TakeResult: once the file is complete or has failed, the result (main thread, once).
//   WaitForResult: after Finish, waits for the file and gives the result (a quitting app).
//   Abandon: stops at once and leaves the temporary file as a crash would.
class Recorder {
public:
    static constexpr const char* kPartialSuffix = ".part";

    virtual ~Recorder() = default;
    virtual bool Start(const std::filesystem::path& file, const RecordingSettings& settings) = 0;
    virtual bool isRecording() const = 0;
    virtual void PushVideo(const Texture& frame, double seconds) = 0;
    virtual void PushAudio(const float* interleaved, size_t frameCount) = 0;
    virtual void Finish() = 0;
    virtual std::optional<RecordingResult> TakeResult() = 0;
    virtual std::optional<RecordingResult> WaitForResult() = 0;
    virtual void Abandon() = 0;
};

using RecorderFactory = std::function<std::unique_ptr<Recorder>(Logger&)>;

}  // namespace platform
