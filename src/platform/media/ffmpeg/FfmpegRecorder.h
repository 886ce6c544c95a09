#pragma once

#include <memory>
#include <string>

#include "platform/media/Recorder.h"

namespace platform {

class Logger;

// The encoder settings of recordings, also handed to the `ffmpeg` command line by the
// benchmark so both encode alike.
struct FfmpegEncoderChoice {
    std::string videoEncoder;  // "libx264" when the libraries have it
    std::string preset = "veryfast";
    int crf = 23;
    std::string audioEncoder;  // "aac"
    int audioBitRate = 128000;
};

// The encoders this machine's libraries offer for recordings (H.264, else MPEG-4 part 2;
// AAC, else Opus).
FfmpegEncoderChoice ChooseFfmpegEncoders();

std::unique_ptr<Recorder> CreateFfmpegRecorder(Logger& log, RecorderOptions options = {});

}  // namespace platform
