#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::files {

// The SHA-256 of a regular file's bytes as 64 lower-case hex digits, read in pieces (a clip
// is never held whole); empty when the file cannot be read.
std::optional<std::string> Sha256Hex(const std::filesystem::path& file);

}  // namespace platform::files
