#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/media/audio/AudioClip.h"

namespace platform {
class Engine;
}

namespace brondel {

// Reads a sound catalogue of the content pack (the file pack.json names for it) and the
// clips its entries name. Every problem gives one log line naming the owner and the entry,
// and nothing for that entry, so the rest of the catalogue still loads.
class SoundCatalogue {
public:
    SoundCatalogue(platform::Engine& engine, std::string owner) : m_engine(engine), m_owner(std::move(owner)) {}

    // The catalogue's JSON object, or nothing when the pack, its manifest or the file is
    // missing or unreadable.
    std::optional<nlohmann::json> Read(std::string_view catalogueName) const;
    // The clip at a pack path. Paths must stay inside the pack: relative, forward slashes,
    // no "..".
    platform::AudioClipPtr Clip(const nlohmann::json& path, std::string_view entry) const;

private:
    platform::Engine& m_engine;
    std::string m_owner;
};

// True for a relative pack path that cannot leave the pack.
bool IsSafePackPath(std::string_view path);

}  // namespace brondel
