#include "platform/media/audio/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"
#include "platform/media/audio/AudioMixer.h"

namespace platform {

namespace {
constexpr size_t kDiscardBlockFrames = 1024;
}  // namespace

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer, Logger& logger, const SdlAudioOutputOptions& options) : m_mixer(mixer), m_logger(logger) {
    // The hint only fills in for a missing environment variable, and it is cleared again
    // so a later window or test starts from the user's own setting.
    const bool hinted = !options.driver.empty() && !SDL_getenv("SDL_AUDIODRIVER");
    if (hinted) SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (hinted) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        m_logger.Warning("No audio driver could be started ({}); sound is discarded", SDL_GetError());
        StartDiscarding();
        return;
    }
    m_subsystemStarted = true;
    if (const char* driver = SDL_GetCurrentAudioDriver()) m_driverName = driver;

    SDL_AudioSpec wanted{};
    wanted.freq = kMixSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(kMixChannels);
    wanted.samples = static_cast<Uint16>(std::clamp(options.bufferFrames, 64, 8192));
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the device's format behind the callback.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        m_logger.Warning("No audio device could be opened with driver '{}' ({}); sound is discarded", m_driverName, SDL_GetError());
        StartDiscarding();
        return;
    }
    m_logger.Info("Audio output on driver '{}' at {} Hz, {} frames per block", m_driverName, obtained.freq, obtained.samples);
    SDL_PauseAudioDevice(m_device, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    // NOTE: closing the device waits for a running callback, so the mixer is never
    // rendered after this returns.
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::StartDiscarding() {
    m_driverName.clear();
    m_discardBlock.assign(kDiscardBlockFrames * kMixChannels, 0.0f);
}

void SdlAudioOutput::Update(double seconds) {
    if (m_device != 0) {
        // SDL keeps calling back for a lost device at the device's pace, so the mix goes
        // on; the loss is only worth a line.
        if (!m_reportedLoss && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED) {
            m_reportedLoss = true;
            m_logger.Warning("The audio device stopped; sound is no longer heard");
        }
        return;
    }
    if (!std::isfinite(seconds) || seconds <= 0.0) return;
    m_discardSeconds += seconds;
    const auto target = static_cast<uint64_t>(std::floor(m_discardSeconds * kMixSampleRate + 1e-6));
    while (m_discardedFrames < target) {
        const size_t block = static_cast<size_t>(std::min<uint64_t>(target - m_discardedFrames, kDiscardBlockFrames));
        m_mixer.Render(m_discardBlock.data(), block);
        m_discardedFrames += block;
    }
}

void SdlAudioOutput::Callback(void* userData, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioOutput*>(userData);
    const size_t frameCount = static_cast<size_t>(length) / (sizeof(float) * kMixChannels);
    self->m_mixer.Render(reinterpret_cast<float*>(stream), frameCount);
}

}  // namespace platform
