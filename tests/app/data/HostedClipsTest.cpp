#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "data/HostedClips.h"
#include "platform/storage/FileDigest.h"

namespace brondel {
namespace {

// A host that serves a valid video which is not the character's (or a cache swapped for
// another clip) is caught by the pack's size and digest; a clip the pack does not list is
// taken on its playability alone.
TEST(HostedClipsTest, APlayableClipThatIsNotThePacksIsRefused) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hosted-clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const char* bytes) {
        std::ofstream(folder / name) << bytes;
        return folder / name;
    };
    // "abc" has a well-known SHA-256.
    const char* abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    EXPECT_EQ(platform::files::Sha256Hex(write("plain.txt", "abc")), abc);
    auto clips = std::make_shared<HostedClips>();
    (*clips)["ivo.mp4"] = {3, abc};
    (*clips)["mia.mp4"] = {3, abc};
    (*clips)["zoe.mp4"] = {3, abc};
    const platform::ClipProbe probe =
        CheckedAgainstPack([](const std::filesystem::path&) { return platform::ClipCheck{true, "", 2.0}; }, clips);
    const struct {
        std::filesystem::path file;
        bool playable;
        const char* problem;
    } cases[] = {
        {write("ivo.mp4", "abc"), true, ""},
        {write("zoe.mp4.part", "abc"), true, ""},  // a download is checked before it is the clip
        {write("mia.mp4", "abd"), false, "not the pack's clip: its SHA-256 differs from the pack's"},
        {write("zoe.mp4", "abcd"), false, "not the pack's clip: 4 bytes where the pack says 3"},
        {write("unlisted.mp4", "anything"), true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const platform::ClipCheck check = probe(c.file);
        EXPECT_EQ(check.playable, c.playable);
        EXPECT_EQ(check.problem, c.problem);
    }
    // What the probe itself refuses stays refused, with its reason.
    const platform::ClipProbe broken =
        CheckedAgainstPack([](const std::filesystem::path&) { return platform::ClipCheck{false, "cut short", 0.0}; }, clips);
    EXPECT_EQ(broken(folder / "ivo.mp4").problem, "cut short");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brondel
