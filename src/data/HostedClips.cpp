/*
 * Wraps a clip probe so that a playable file must also match the size and hash listed for its
 * name. The wrapped probe runs first, and its refusal is returned unchanged; a name that is not
 * listed keeps its verdict. Without a list the original probe is handed back unwrapped.
 */
#include "data/HostedClips.h"

#include <fmt/format.h>

#include "data/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/media/MediaSystem.h"
#include "platform/storage/FileDigest.h"
#include "platform/storage/Files.h"

namespace brondel {

platform::ClipProbe CheckedAgainstPack(platform::ClipProbe probe, std::shared_ptr<const HostedClips> clips) {
    if (!clips || clips->empty()) return probe;
    return [probe = std::move(probe), clips = std::move(clips)](const std::filesystem::path& file) {
        platform::ClipCheck check = probe(file);
        if (!check.playable) return check;
        std::string name = file.filename().string();
        // A download in progress is looked up under its final name: "ivo_call.mp4.part" loses five
        // characters and becomes "ivo_call.mp4".
        if (name.ends_with(".part")) name.resize(name.size() - 5);
        const auto expected = clips->find(name);
        if (expected == clips->end()) return check;
        const std::uint64_t bytes = platform::files::RegularFileSize(file).value_or(0);
        // The cheap size comparison comes first, so the whole file is hashed only when the sizes
        // agree.
        if (bytes != expected->second.bytes) {
            check.playable = false;
            check.problem = fmt::format("not the pack's clip: {} bytes where the pack says {}", bytes, expected->second.bytes);
        } else if (platform::files::Sha256Hex(file).value_or("") != expected->second.sha256) {
            check.playable = false;
            check.problem = "not the pack's clip: its SHA-256 differs from the pack's";
        }
        return check;
    };
}

platform::ClipProbe PackCheckedProbe(platform::Engine& engine) {
    return CheckedAgainstPack(platform::MediaSystem::Of(engine).Probe(), engine.State<ContentLibrary>().hostedClips);
}

}  // namespace brondel
