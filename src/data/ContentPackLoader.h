#pragma once

#include <filesystem>

#include "data/ContentLibrary.h"

namespace platform {
class Engine;
class Logger;
}  // namespace platform

namespace brondel {

// Reads a content pack into the catalogue types. Only the files that `pack.json` lists
// are read; the sound catalogues are left to the sound managers. A file that is missing
// or not JSON, and an entry that lacks a field or has one of the wrong type, give one
// error line naming the file and the entry (counted from 0) and are skipped; everything
// else still loads:
//   Catalogue 'catalogues/CharAsset.json' entry 3 ('name'): expected a string
class ContentPackLoader {
public:
    // Fills `library` from the pack in `packFolder`; false when the manifest itself could
    // not be read (the library then stays as it was).
    static bool Load(const std::filesystem::path& packFolder, ContentLibrary& library, platform::Logger& log);

    // Loads the engine's content pack (`services().contentFolder`) into its library once
    // per engine and installs the pack's string tables as its localization. Without a
    // content folder the library stays as it is, so hand-filled catalogues survive.
    static ContentLibrary& EnsureLoaded(platform::Engine& engine);
};

}  // namespace brondel
