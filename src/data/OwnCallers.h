#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/CatalogueTypes.h"

namespace platform {
class Engine;
class Logger;
class SettingsStore;
}  // namespace platform

namespace brondel {

// A caller the user made: a name, a square picture and the clip made from that picture
// and a voice. The files lie in the data folder's `callers/`; the list is a JSON array in
// the settings store ("own_callers"), written after the files are complete, so a kill in
// between leaves at most files nobody lists (removed at the next start).
struct OwnCaller {
    int index = 0;
    std::string name;
    std::string picture;  // file name inside callers/
    std::string clip;     // file name inside callers/
};

// The user's callers of this run, listed before the cast and found by index like any
// character. Indexes start at kFirstIndex, far above the catalogue's, and are never reused,
// so a history entry of a deleted caller never names another one.
class OwnCallers {
public:
    static constexpr int kFirstIndex = 1000;
    static constexpr const char* kStoreKey = "own_callers";
    static constexpr const char* kFolder = "callers";
    static constexpr int kMaxNameLength = 30;

    static OwnCallers& Of(platform::Engine& engine);
    static bool IsOwn(int index) { return index >= kFirstIndex; }

    // Reads the stored list: entries whose files are missing, or whose fields are not what
    // they should be, are left out with a log line; files of callers/ the list does not
    // name (a save cut short) are removed.
    void Load(platform::Engine& engine);

    const std::vector<OwnCaller>& Callers() const { return m_callers; }
    const OwnCaller* Find(int index) const;
    // The caller as a character of the cast: its picture as a user picture, no hosted clip.
    const CharacterConfig* Config(int index) const;
    const std::vector<CharacterConfig>& Configs() const { return m_configs; }
    std::filesystem::path ClipFile(int index) const;
    std::filesystem::path Folder() const { return m_dataFolder / kFolder; }
    // A fresh index for a new caller.
    int NextIndex() const { return m_nextIndex; }

    // Adds (or replaces, same index) and stores the list; false, with nothing changed in
    // memory, when the store could not be written. Files a replaced entry no longer names are
    // removed once the list is stored.
    bool Put(platform::Engine& engine, const OwnCaller& caller);
    // Removes the entry, stores the list, then removes its files.
    bool Remove(platform::Engine& engine, int index);

private:
    // The stored list into m_callers, leaving out what is broken; false when there was none
    // to read.
    bool ReadList(platform::SettingsStore& store, platform::Logger& log);
    // Unfinished files always, and files no caller names once the list was read.
    void RemoveUnnamedFiles(bool listRead, platform::Logger& log);
    bool Store(platform::Engine& engine, const std::vector<OwnCaller>& callers);
    void Rebuild();
    void RemoveFiles(const OwnCaller& caller) const;

    std::filesystem::path m_dataFolder;
    std::vector<OwnCaller> m_callers;
    std::vector<CharacterConfig> m_configs;
    int m_nextIndex = kFirstIndex;
};

// Whether a caller's name may be kept: 1 to 30 characters once trimmed, no control characters.
bool IsValidCallerName(const std::string& name);
// The name without spaces at either end.
std::string TrimmedName(const std::string& name);

}  // namespace brondel
