/*
 * SDL's capture thread appends mono samples to a queue under a mutex, and Read takes them from the
 * front, repeating each sample on every mix channel. The constructor starts SDL's audio subsystem
 * and counts the capture devices; without that subsystem Open returns false. Open empties the
 * queue before it unpauses the device, and Close throws away whatever was not read.
 */
#include "platform/media/audio/sdl/SdlAudioCapture.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/media/PcmStream.h"

namespace platform {

namespace {
// What the capture thread keeps when the main thread does not take it (a stalled frame).
constexpr size_t kMaxQueuedFrames = size_t{kMixSampleRate} * 2;
}  // namespace

SdlAudioCapture::SdlAudioCapture(Logger& logger) : m_logger(logger) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_logger.Warning("Microphone: no audio driver could be started ({})", SDL_GetError());
        return;
    }
    m_subsystemStarted = true;
    // SDL answers -1 when it cannot list the devices, and the clamp turns that into "none".
    m_deviceCount = std::max(0, SDL_GetNumAudioDevices(1));
}

SdlAudioCapture::~SdlAudioCapture() {
    Close();
    if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioCapture::Open() {
    if (m_device != 0) return true;
    if (!m_subsystemStarted) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioCapture::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts the device's own format to the one asked for.
    m_device = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (m_device == 0) {
        m_logger.Warning("Microphone: no capture device could be opened ({})", SDL_GetError());
        return false;
    }
    {
        std::lock_guard lock(m_mutex);
        m_mono.clear();
    }
    // SDL opens a device paused, so no callback can add a sample before the queue has been emptied
    // above.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioCapture::Close() {
    // NOTE: closing waits for a running callback, so none touches the queue afterwards.
    if (m_device != 0) SDL_CloseAudioDevice(m_device);
    m_device = 0;
    std::lock_guard lock(m_mutex);
    m_mono.clear();
}

size_t SdlAudioCapture::Read(float* interleaved, size_t frameCount) {
    std::lock_guard lock(m_mutex);
    // Read does not wait for sound: a short queue gives fewer frames than asked, an empty one
    // gives 0, and the rest of the caller's buffer stays untouched.
    const size_t frames = std::min(frameCount, m_mono.size());
    for (size_t i = 0; i < frames; ++i)
        for (int channel = 0; channel < kMixChannels; ++channel) interleaved[i * kMixChannels + channel] = m_mono[i];
    m_mono.erase(m_mono.begin(), m_mono.begin() + static_cast<std::ptrdiff_t>(frames));
    return frames;
}

// A device that is not open is not lost; only an open one that SDL reports as stopped is.
bool SdlAudioCapture::lost() const { return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_STOPPED; }

void SdlAudioCapture::Callback(void* userData, uint8_t* stream, int length) {
    auto* self = static_cast<SdlAudioCapture*>(userData);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const size_t count = static_cast<size_t>(length) / sizeof(float);
    std::lock_guard lock(self->m_mutex);
    self->m_mono.insert(self->m_mono.end(), samples, samples + count);
    // The oldest samples go, so after a stall Read resumes with the latest ones. One mono sample
    // is one frame, so the sizes compare directly.
    if (self->m_mono.size() > kMaxQueuedFrames)
        self->m_mono.erase(self->m_mono.begin(),
                           self->m_mono.begin() + static_cast<std::ptrdiff_t>(self->m_mono.size() - kMaxQueuedFrames));
}

}  // namespace platform
