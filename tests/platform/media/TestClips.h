#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/Texture.h"

namespace platform::testing {

// A folder of small media files made with the ffmpeg command line, removed when it goes.
class TestClips {
public:
    TestClips();
    ~TestClips();
    TestClips(const TestClips&) = delete;
    TestClips& operator=(const TestClips&) = delete;

    const std::filesystem::path& Folder() const { return m_folder; }

    // A clip whose pictures tell their frame index (see CodedFrameIndex) with a 440 Hz tone.
    std::filesystem::path MakeCodedClip(const std::string& name, int width, int height, int frameRate, double seconds,
                                        bool withSound = true) const;
    // A small clip with one sound track per tone, in that order (as a clip with a voice per
    // language has).
    std::filesystem::path MakeClipWithTracks(const std::string& name, double seconds, const std::vector<int>& toneHz) const;
    // The first `fraction` of another file's bytes.
    std::filesystem::path MakeTruncatedCopy(const std::filesystem::path& source, const std::string& name, double fraction) const;
    std::filesystem::path MakeFile(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_folder;
};

// Frames of a coded clip are flat grey, one of 50 levels: this is the frame index modulo 50.
int CodedFrameIndex(const Texture& texture);

}  // namespace platform::testing
