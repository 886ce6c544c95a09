#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Subscription.h"
#include "platform/media/audio/AudioClip.h"
#include "platform/media/audio/AudioClipLoader.h"
#include "platform/media/audio/AudioMixer.h"
#include "platform/media/audio/AudioOutput.h"
#include "platform/media/audio/AudioSource.h"
#include "platform/media/audio/Microphone.h"

namespace platform {

class Engine;

// The sound of one engine: its mixer, the loader of clip files and the output the mix goes
// to. Made on first use with the null output and the FFmpeg loader, so on the virtual clock
// the mixer advances by exactly each frame's unscaled step; a host with a sound device
// replaces the output once at startup. The output is driven at the input step of every
// frame, so a sound started during a frame is stamped with that frame's time, and on the
// null output mixer time equals the engine's unscaled time. The microphone captures in the
// same step, just before the output renders, so what it took in during a frame is there for
// the mix (and a recording's tap) of that frame.
class AudioSystem {
public:
    static AudioSystem& Of(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() { return *m_mixer; }
    AudioClipLoader& Loader() { return *m_loader; }
    AudioOutput& Output() { return *m_output; }
    // Without a backend (SetBackend by the host) the device has no microphone.
    platform::Microphone& Microphone() { return *m_microphone; }

    // The new output must render from Mixer(); the old one is closed first.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    void SetLoader(std::unique_ptr<AudioClipLoader> loader);

    std::unique_ptr<AudioSource> CreateSource(std::string name) { return m_mixer->CreateSource(std::move(name)); }
    // Decodes a file once per engine; later requests for the same path share the clip.
    // A file that cannot be loaded is logged by the loader and gives nullptr (not cached).
    AudioClipPtr LoadClip(const std::filesystem::path& path);

private:
    explicit AudioSystem(Engine& engine);

    Engine& m_engine;
    Subscription m_hook;
    std::unique_ptr<AudioMixer> m_mixer;
    std::unique_ptr<AudioClipLoader> m_loader;
    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<platform::Microphone> m_microphone;
    std::unordered_map<std::string, AudioClipPtr> m_clips;
};

}  // namespace platform
