#pragma once

#include <cstdint>

namespace platform {

// The typefaces the renderer draws with: the interface face and a handwriting face for
// texts meant to look written by hand. A face whose font file is missing is drawn with the
// interface face.
enum class FontFace : std::uint8_t { Sans, Handwriting };

}  // namespace platform
