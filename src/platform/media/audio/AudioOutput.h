#pragma once

#include <string_view>

namespace platform {

// Where the mixed sound goes. The host picks one backend at startup and calls Update once
// per frame.
//
// A backend must implement:
//   Name       short backend name for logs ("sdl", "null").
//   HasDevice  true while real hardware pulls samples from the mixer.
//   Update     told how much time passed this frame; a backend without a device clock
//              renders (and discards) exactly that much so sources keep advancing.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual std::string_view Name() const = 0;
    virtual bool HasDevice() const = 0;
    virtual void Update(double seconds) = 0;
};

}  // namespace platform
