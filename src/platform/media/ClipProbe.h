#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// What a look at a video file found before anything relies on it.
struct ClipCheck {
    bool playable = false;
    // Why not, in words a log line can carry; empty when playable.
    std::string problem;
    double length = 0.0;
};

// Tells whether a file is a whole video the players can open: a known container with a
// decodable video stream whose first picture decodes and whose data is all there.
// Callable from any thread; reads the file, never changes it.
using ClipProbe = std::function<ClipCheck(const std::filesystem::path&)>;

}  // namespace platform
