#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/media/audio/AudioClip.h"

namespace platform {
class Engine;
class Recorder;
}  // namespace platform

namespace brondel {

// The side of a caller's square picture as it is kept.
inline constexpr int kCallerPictureSide = 512;
// A caller's voice is at most this long; a longer sound is cut here.
inline constexpr double kMaxCallerVoiceSeconds = 30.0;
// A voice shorter than this is taken for no sound at all.
inline constexpr double kMinCallerVoiceSeconds = 0.3;
// Above this a sound or video file is refused before it is decoded.
inline constexpr std::uint64_t kMaxCallerSoundFileBytes = 64u << 20;

// What reading a file the user gave came to: the result, or the string-table key of the
// message the form shows and the reason for the log.
template <typename T>
struct Imported {
    std::optional<T> value;
    std::string message;
    std::string problem;
};

// A picture file through the bounded reader (size, header, decode), cut to a square.
Imported<platform::Texture> ImportCallerPicture(const std::filesystem::path& file);
// A sound or video file's sound, decoded as the mixer plays it and cut to 30 s.
Imported<platform::AudioClipPtr> ImportCallerVoice(platform::Engine& engine, const std::filesystem::path& file);
// A recorded voice cut to 30 s; empty when it holds no sound.
platform::AudioClipPtr TrimCallerVoice(const platform::AudioClipPtr& voice);

// The caller's clip: the square picture over a dimmed copy of itself, moving gently, with
// the voice as its sound, written through `writer` (temporary name, then renamed). An empty
// string when the file is complete, else why not.
std::string WriteCallerClip(platform::Recorder& writer, const platform::Texture& square, const platform::AudioClip& voice,
                            const std::filesystem::path& file);

}  // namespace brondel
