#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class AudioEventKind { Started, Stopped, Ended, Paused, Resumed };
// The main voice is what Play() starts; one-shots are the overlapping extra voices.
enum class AudioVoice { Main, OneShot };

std::string_view AudioEventKindName(AudioEventKind kind);

// One entry of the mixer's record of what sounded. The time is mixer time: frames
// rendered so far divided by the sample rate, exact to the frame for clip ends.
struct AudioEvent {
    double time = 0.0;
    uint64_t sourceId = 0;
    std::string sourceName;
    std::string clipName;
    AudioEventKind kind = AudioEventKind::Started;
    AudioVoice voice = AudioVoice::Main;
};

// Peak and RMS of mixed output over some span of frames.
struct AudioLevel {
    float peak = 0.0f;
    float rms = 0.0f;
    uint64_t frames = 0;
    bool IsSilent(float threshold = 1e-6f) const { return peak <= threshold; }
};

}  // namespace platform
