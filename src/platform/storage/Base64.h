#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Standard Base64 with padding. Decoding is strict: any character outside the alphabet,
// a bad length or misplaced padding yields no value.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace platform
