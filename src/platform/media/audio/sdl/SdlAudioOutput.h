#pragma once

// The desktop app's output: an SDL audio device whose callback pulls from the mixer on
// SDL's audio thread. Chosen by the host when it runs with a window. On a machine without
// sound (no driver, no device) it logs once and discards: Update then renders the frame's
// worth of samples so sources still advance and end as they would with a device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/audio/AudioOutput.h"

namespace platform {

class AudioMixer;
class Logger;

struct SdlAudioOutputOptions {
    // An SDL audio driver to prefer ("pulseaudio", "alsa", "dummy"); empty lets SDL pick.
    // A SDL_AUDIODRIVER set in the environment always wins.
    std::string driver;
    int bufferFrames = 1024;
};

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput(AudioMixer& mixer, Logger& logger, const SdlAudioOutputOptions& options = {});
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    std::string_view Name() const override { return "sdl"; }
    bool HasDevice() const override { return m_device != 0; }
    void Update(double seconds) override;

    // The driver SDL ended up with, empty when discarding.
    const std::string& DriverName() const { return m_driverName; }

private:
    static void Callback(void* userData, uint8_t* stream, int length);
    void StartDiscarding();

    AudioMixer& m_mixer;
    Logger& m_logger;
    bool m_subsystemStarted = false;
    uint32_t m_device = 0;
    std::string m_driverName;
    bool m_reportedLoss = false;
    double m_discardSeconds = 0.0;
    uint64_t m_discardedFrames = 0;
    std::vector<float> m_discardBlock;
};

}  // namespace platform
