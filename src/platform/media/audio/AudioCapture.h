#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Where the microphone's sound comes from: a capture device, a file played as one, or a
// synthetic tone. The host picks one backend at startup and hands it to AudioSystem; the
// Microphone in front of it opens it while someone listens and shares what it captures.
// Every call is made on the main thread.
//
// A backend must implement:
//   Name    short backend name for logs ("sdl", "file", "tone").
//   Open    starts capturing; false (logged) when there is no device or it cannot open.
//   Close   stops capturing; what was captured and not read is dropped.
//   Update  told how much time passed this frame; a backend without a device clock
//           captures exactly that much, so its sound follows the virtual clock to the frame.
//   Read    takes up to frameCount frames of what was captured so far, in the mixer format
//           (interleaved stereo float at kMixSampleRate), oldest first; returns how many.
//   lost    the device went away after Open (unplugged, taken by the system); from then on
//           Read gives nothing and the backend stays lost until closed.
class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    virtual std::string_view Name() const = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual void Update(double seconds) = 0;
    virtual size_t Read(float* interleaved, size_t frameCount) = 0;
    virtual bool lost() const = 0;
};

}  // namespace platform
