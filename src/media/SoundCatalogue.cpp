/*
 * Reads sound catalogues and their clips from the content pack. Read goes from pack.json to the
 * catalogue file it names, and the caller then passes single entries of that JSON to Clip. Paths
 * found in the JSON must pass IsSafePackPath before they are joined to the pack folder. Failures
 * are logged under the owner's name and answered with an empty result, so a caller can go on
 * without the sound.
 */
#include "media/SoundCatalogue.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {
// Fills `problem` with the end of a sentence, to which the caller adds the file's name in front.
std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& problem) {
    const platform::files::FileRead read = platform::files::ReadFile(file);
    if (!read.bytes) {
        problem = "cannot be read: " + read.problem;
        return std::nullopt;
    }
    // With exceptions switched off, bad input gives a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(*read.bytes, nullptr, false);
    if (json.is_discarded()) {
        problem = "is not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    return json;
}
}  // namespace

bool IsSafePackPath(std::string_view path) {
    // A leading slash or a drive letter would make the path absolute, and joining an absolute path
    // drops the pack folder. Backslashes are refused because Windows takes them as separators,
    // which the split below does not look for.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The loop also runs at start == size, so a trailing slash is caught: "a/" yields "a" and then
    // an empty part, which is refused. "a/b" passes after two rounds, while "a/../b" stops at the
    // second part.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<nlohmann::json> SoundCatalogue::Read(std::string_view catalogueName) const {
    platform::Logger& log = m_engine.Log();
    const std::filesystem::path& pack = m_engine.services().contentFolder;
    if (pack.empty()) {
        log.Warning("[{}] No content pack is set; the {} catalogue is not loaded and its sounds stay silent.", m_owner, catalogueName);
        return std::nullopt;
    }
    std::string problem;
    const std::optional<nlohmann::json> manifest = ParseFile(pack / "pack.json", problem);
    if (!manifest) {
        log.Error("[{}] The manifest {} {}; the {} catalogue is not loaded.", m_owner, (pack / "pack.json").string(), problem,
                  catalogueName);
        return std::nullopt;
    }
    const auto catalogues = manifest->find("catalogues");
    const std::string name(catalogueName);
    // The order matters: the key must be known to exist before the const lookup by name, and the
    // value must be a string before get reads it as one.
    if (catalogues == manifest->end() || !catalogues->is_object() || !catalogues->contains(name) || !(*catalogues)[name].is_string()) {
        log.Error("[{}] The content pack names no {} catalogue.", m_owner, catalogueName);
        return std::nullopt;
    }
    const std::string file = (*catalogues)[name].get<std::string>();
    if (!IsSafePackPath(file)) {
        log.Error("[{}] The {} catalogue path \"{}\" leaves the content pack; it is not read.", m_owner, catalogueName, file);
        return std::nullopt;
    }
    std::optional<nlohmann::json> catalogue = ParseFile(pack / file, problem);
    if (!catalogue) log.Error("[{}] The {} catalogue {} {}; its sounds stay silent.", m_owner, catalogueName, file, problem);
    return catalogue;
}

// Takes the raw JSON value, so callers can pass an entry of the wrong type, or null for an absent
// one, and get a log line and a null clip.
platform::AudioClipPtr SoundCatalogue::Clip(const nlohmann::json& path, std::string_view entry) const {
    platform::Logger& log = m_engine.Log();
    if (!path.is_string()) {
        log.Error("[{}] The entry {} is not a pack path ({}); it stays silent.", m_owner, entry, path.dump());
        return nullptr;
    }
    const std::string relative = path.get<std::string>();
    if (!IsSafePackPath(relative)) {
        log.Error("[{}] The entry {} names \"{}\", which is not a path inside the content pack; it stays silent.", m_owner, entry,
                  relative);
        return nullptr;
    }
    const std::filesystem::path file = m_engine.services().contentFolder / relative;
    std::error_code error;
    // The overload with an error code does not throw; a file that cannot be examined is treated
    // like one that is not there.
    if (!std::filesystem::is_regular_file(file, error)) {
        log.Error("[{}] The clip {} of {} is missing from the content pack; it stays silent.", m_owner, relative, entry);
        return nullptr;
    }
    platform::AudioClipPtr clip = platform::AudioSystem::Of(m_engine).LoadClip(file);
    if (!clip) log.Error("[{}] The clip {} of {} cannot be decoded; it stays silent.", m_owner, relative, entry);
    return clip;
}

}  // namespace brondel
