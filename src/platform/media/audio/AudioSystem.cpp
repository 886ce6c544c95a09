/*
 * Builds one sound system per engine on first request and drives it from a frame hook. The hook
 * feeds the unscaled frame time to the microphone and then to the output, which pulls from the
 * mixer. Clips are loaded through a replaceable loader and cached by path.
 */
#include "platform/media/audio/AudioSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/ffmpeg/FfmpegAudioClipLoader.h"
#include "platform/media/audio/null/NullAudioOutput.h"

namespace platform {

namespace {
struct AudioSystemSlot {
    std::unique_ptr<AudioSystem> system;
};
}  // namespace

AudioSystem& AudioSystem::Of(Engine& engine) {
    AudioSystemSlot& slot = engine.State<AudioSystemSlot>();
    if (!slot.system) {
        // The constructor is private, which rules out std::make_unique here.
        slot.system.reset(new AudioSystem(engine));
        AudioSystem* system = slot.system.get();
        system->m_hook = engine.AddHook(FramePhase::Input, HookOrder::Audio, [system] {
            const double seconds = system->m_engine.Time().unscaledDeltaTime;
            system->m_microphone->Update(seconds);
            system->m_output->Update(seconds);
        });
    }
    return *slot.system;
}

// Members are built in declaration order, so m_mixer must stay declared before m_output, which is
// handed it. The cast in the body holds only because m_output was just made as a NullAudioOutput.
AudioSystem::AudioSystem(Engine& engine)
    : m_engine(engine),
      m_mixer(std::make_unique<AudioMixer>(engine.Log())),
      m_loader(std::make_unique<FfmpegAudioClipLoader>(engine.Log())),
      m_output(std::make_unique<NullAudioOutput>(*m_mixer)),
      m_microphone(std::make_unique<platform::Microphone>(engine.Log())) {
    // A system made partway through a run starts at the engine's time, so mixer times
    // read as engine times however late the first sound came.
    static_cast<NullAudioOutput&>(*m_output).Advance(engine.Time().unscaledTime);
}

// The output goes before the mixer it pulls from.
AudioSystem::~AudioSystem() {
    m_output.reset();
    m_microphone.reset();
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Ignoring null keeps m_output set, as Output() and the frame hook dereference it unchecked.
    if (!output) return;
    m_output.reset();
    m_output = std::move(output);
    m_engine.Log().Info("Audio output: {}", m_output->Name());
}

void AudioSystem::SetLoader(std::unique_ptr<AudioClipLoader> loader) {
    if (loader) m_loader = std::move(loader);
}

AudioClipPtr AudioSystem::LoadClip(const std::filesystem::path& path) {
    // "sfx/./hit.wav" and "sfx/ui/../hit.wav" share the key "sfx/hit.wav". The normalising is
    // purely textual, so a relative and an absolute path to one file are cached separately.
    const std::string key = path.lexically_normal().string();
    if (auto found = m_clips.find(key); found != m_clips.end()) return found->second;
    AudioClipPtr clip = m_loader->Load(path);
    if (clip) m_clips.emplace(key, clip);
    return clip;
}

}  // namespace platform
