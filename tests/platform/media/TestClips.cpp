/*
 * Makes small media files for tests, mostly by running the ffmpeg command line, in a temporary
 * folder that lives as long as the TestClips object. Coded clips carry their frame number as a
 * grey level, which CodedFrameIndex reads back from a decoded picture, so a test can tell which
 * frame it was given.
 */
#include "platform/media/TestClips.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <unistd.h>

namespace platform::testing {

namespace {
// Tells apart the folders of several objects in one process; the process id does so between
// processes.
std::atomic<int> g_folderCounter{0};
}

TestClips::TestClips() {
    m_folder = std::filesystem::temp_directory_path() / fmt::format("media-test-{}-{}", static_cast<long>(getpid()), g_folderCounter++);
    // Process ids are reused, so an earlier run may have left a folder of this name.
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
}

TestClips::~TestClips() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::filesystem::path TestClips::MakeCodedClip(const std::string& name, int width, int height, int frameRate, double seconds,
                                               bool withSound) const {
    auto path = m_folder / name;
    // Frame N gets luma 16 + 4 * (N mod 50), from 16 to 212, which stays inside limited range.
    const std::string picture =
        fmt::format("color=c=gray:size={}x{}:rate={},format=yuv420p,geq=lum='16+4*mod(N\\,50)':cb=128:cr=128", width, height, frameRate);
    const std::string sound = withSound ? " -f lavfi -i sine=frequency=440:sample_rate=44100 -c:a aac" : "";
    // The generated inputs have no end of their own, so -t sets the length. Giving -g the frame
    // rate puts key frames at most a second apart.
    const std::string command = fmt::format(
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i \"{}\"{} -t {} -c:v libx264 -preset ultrafast -g {} "
        "-crf 18 -pix_fmt yuv420p -threads 2 \"{}\"",
        picture, sound, seconds, frameRate, path.string());
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path)) {
        throw std::runtime_error("ffmpeg could not make " + path.string());
    }
    return path;
}

std::filesystem::path TestClips::MakeClipWithTracks(const std::string& name, double seconds, const std::vector<int>& toneHz) const {
    auto path = m_folder / name;
    std::string inputs;
    std::string maps = " -map 0:v";
    for (size_t i = 0; i < toneHz.size(); ++i) {
        inputs += fmt::format(" -f lavfi -i sine=frequency={}:sample_rate=44100", toneHz[i]);
        // Input 0 is the picture, so tone i is input i + 1.
        maps += fmt::format(" -map {}:a", i + 1);
    }
    const std::string command = fmt::format(
        "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i color=c=gray:size=64x48:rate=20{}{} -t {} -c:v libx264 "
        "-preset ultrafast -pix_fmt yuv420p -c:a aac -threads 2 \"{}\"",
        inputs, maps, seconds, path.string());
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path)) {
        throw std::runtime_error("ffmpeg could not make " + path.string());
    }
    return path;
}

std::filesystem::path TestClips::MakeTruncatedCopy(const std::filesystem::path& source, const std::string& name, double fraction) const {
    std::ifstream in(source, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fraction of 0.5 keeps 500 of 1000 bytes.
    bytes.resize(static_cast<size_t>(static_cast<double>(bytes.size()) * fraction));
    return MakeFile(name, bytes);
}

std::filesystem::path TestClips::MakeFile(const std::string& name, const std::string& bytes) const {
    auto path = m_folder / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

int CodedFrameIndex(const Texture& texture) {
    if (texture.rgba.size() < 4) {
        return -1;
    }
    const uint8_t* centre = texture.Pixel(texture.width / 2, texture.height / 2);
    // Limited-range luma 16 + 4 k comes back as full-range grey 4 k * 255 / 219.
    return static_cast<int>(std::lround(centre[0] * 219.0 / 255.0 / 4.0)) % 50;
}

}  // namespace platform::testing
