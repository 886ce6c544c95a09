#pragma once

// The desktop app's microphone: SDL's default capture device, opened while the app
// listens. SDL's capture thread appends what it hears to a bounded queue (converted by SDL
// to mono float at the mixer's rate, then copied to both channels); the main thread takes
// it from there. A device that stops (unplugged, taken away) reads as lost. Chosen by the
// host when it runs with a window and the computer lists a capture device.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/media/audio/AudioCapture.h"

namespace platform {

class Logger;

class SdlAudioCapture final : public AudioCapture {
public:
    explicit SdlAudioCapture(Logger& logger);
    ~SdlAudioCapture() override;
    SdlAudioCapture(const SdlAudioCapture&) = delete;
    SdlAudioCapture& operator=(const SdlAudioCapture&) = delete;

    // Whether SDL lists a capture device at all (the host asks before choosing this one).
    bool HasDevice() const { return m_deviceCount > 0; }

    std::string_view Name() const override { return "sdl"; }
    bool Open() override;
    void Close() override;
    void Update(double) override {}
    size_t Read(float* interleaved, size_t frameCount) override;
    bool lost() const override;

private:
    static void Callback(void* userData, uint8_t* stream, int length);

    Logger& m_logger;
    bool m_subsystemStarted = false;
    int m_deviceCount = 0;
    uint32_t m_device = 0;
    std::mutex m_mutex;
    std::deque<float> m_mono;
};

}  // namespace platform
