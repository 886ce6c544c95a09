#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

bool Exists(const std::filesystem::path& path);
std::optional<std::string> ReadAll(const std::filesystem::path& path);
// Writes to a temporary name beside the target and renames it into place, so a reader
// never sees a half-written file.
bool WriteAllAtomic(const std::filesystem::path& path, std::string_view bytes);
bool Delete(const std::filesystem::path& path);
// A name from content or the network that may be joined to a folder: no separators, no
// "..", not empty, no control characters.
bool IsSafeFileName(std::string_view name);

}  // namespace platform::files
