#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

bool Exists(const std::filesystem::path& path);

// Above any file the app reads whole from outside (catalogues, string tables, scripts,
// stored lists); a larger one is refused instead of filling the memory.
inline constexpr std::uint64_t kDefaultReadLimit = 16u << 20;

// The one reader for files that come from outside: only regular files (a folder, a device
// such as /dev/zero or a pipe is refused without being opened for reading) of at most
// maxBytes. `problem` says in a few words why nothing was read.
struct FileRead {
    std::optional<std::string> bytes;
    std::string problem;
};
FileRead ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultReadLimit);
// ReadFile without the reason.
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::uint64_t maxBytes = kDefaultReadLimit);
// The size of a regular file; empty when there is none (or it is something else).
std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path);
// Renames a finished file into place and flushes the folder entry to the disk, so the
// rename itself survives a power cut. The file's data must already be on the disk.
bool CommitRename(const std::filesystem::path& from, const std::filesystem::path& to);
// Writes to a temporary name beside the target, flushes it to the disk and renames it into
// place, so a reader never sees a half-written file, also after a power cut.
bool WriteAllAtomic(const std::filesystem::path& path, std::string_view bytes);
// Writes a file the user named (a dump, a screenshot) in place: no temporary beside it, since
// the target may be a device or sit in a folder the app must not add to. False, with the
// reason in `problem`, when any byte did not reach it (a full disk, /dev/full).
bool WriteAll(const std::filesystem::path& path, std::string_view bytes, std::string& problem);
bool Delete(const std::filesystem::path& path);
// Whether `path`, with every link and ".." resolved, lies inside `folder` (itself
// excluded); what a stored path names must pass this before the app deletes it.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);
// A name from content or the network that may be joined to a folder: no separators, no
// "..", not empty, no control characters.
bool IsSafeFileName(std::string_view name);

}  // namespace platform::files
