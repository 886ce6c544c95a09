/*
 * Tests whether a tone can be heard in the last recording of my videos. ExpectRecordingTone reads
 * the frequency and an optional span in seconds, decodes the recording's sound, cuts the span out
 * of the samples and compares the level at that frequency with a fixed threshold. The measured
 * level is logged whether the check passes or fails.
 */
#include "app/RecordingCommands.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "media/MyVideoData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/media/audio/ToneLevel.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// A tone at a tenth of full scale is one a listener hears plainly; what a call's voice
// leaves at one frequency stays well under it.
constexpr float kHeardLevel = 0.05f;

// Takes the whole word or nothing. The finite test is needed because from_chars also reads "inf"
// and "nan" as doubles.
std::optional<double> Number(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> ExpectRecordingTone(AppLine& line) {
    const std::vector<std::string>& words = line.words;
    constexpr const char* kUsage = "usage: app expect recording tone HZ some|none [FROM TO]";
    if ((words.size() != 5 && words.size() != 7) || words[2] != "tone" || (words[4] != "some" && words[4] != "none")) return kUsage;
    const std::optional<double> frequency = Number(words[3]);
    // Without FROM and TO the span runs from 0 to a billion seconds, which the clamping below cuts
    // to the recording's length.
    const std::optional<double> from = words.size() == 7 ? Number(words[5]) : 0.0;
    const std::optional<double> to = words.size() == 7 ? Number(words[6]) : 1e9;
    if (!frequency || *frequency <= 0 || !from || !to || *to <= *from) return kUsage;
    const MyVideoData* videos = Navigator::Of(line.engine).Videos();
    if (!videos || videos->Videos.empty()) return "there is no recording in my videos";
    const std::string& file = videos->Videos.back().Url;
    const platform::AudioClipPtr sound = platform::AudioSystem::Of(line.engine).Loader().Load(file);
    if (!sound) return fmt::format("the recording {} has no sound that can be decoded", file);
    const auto samples = sound->Samples();
    // Samples of the channels are interleaved, so a frame is one sample per channel and times
    // convert to frames, not samples.
    const size_t frames = samples.size() / platform::kMixChannels;
    const auto first = std::min(frames, static_cast<size_t>(*from * platform::kMixSampleRate));
    // The end is capped at a million seconds before the cast, as converting a double too large for
    // size_t is undefined.
    const auto last = std::min(frames, static_cast<size_t>(std::min(*to, 1e6) * platform::kMixSampleRate));
    // A span that starts past the end has both bounds clamped to the same frame: FROM 8 TO 10 in a
    // recording of 5 seconds ends here.
    if (last <= first) return fmt::format("the recording {} is {:.2f} s long, shorter than the span asked for", file, sound->Length());
    // Frames are turned back into sample positions: with two channels, frames 100 to 300 are 400
    // samples starting at sample 200.
    const float level = platform::ToneLevel(samples.subspan(first * platform::kMixChannels, (last - first) * platform::kMixChannels),
                                            *frequency, platform::kMixSampleRate);
    line.engine.Log().Info("[recording] {} Hz at {:.3f} in {} from {:.2f} s to {:.2f} s", *frequency, level, file,
                           static_cast<double>(first) / platform::kMixSampleRate, static_cast<double>(last) / platform::kMixSampleRate);
    const bool heard = level >= kHeardLevel;
    // Passes when what was heard agrees with what was asked. A level of 0.05 exactly counts as
    // heard, so it satisfies "some" and fails "none".
    if (heard == (words[4] == "some")) return std::nullopt;
    return fmt::format("expected {} tone of {} Hz in the recording, its level is {:.3f}", heard ? "no" : "a", *frequency, level);
}

}  // namespace brondel
