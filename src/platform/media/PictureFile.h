#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Texture.h"

namespace platform {

class Logger;

// Still pictures of the app's own making (recording thumbnails) to and from PNG bytes.
// Callable from any thread.
std::optional<std::string> EncodePng(const Texture& picture);
// A picture file's bytes as RGBA; empty when they are not a picture the decoder reads.
std::optional<Texture> DecodePicture(std::string_view bytes);

// Writes the picture as PNG under a temporary name and renames it into place; logs and
// returns false when it cannot.
bool WritePngFile(const Texture& picture, const std::filesystem::path& file, Logger& log);
// Reads a picture file of at most a few megabytes; empty (not logged) when there is none
// or it does not decode.
std::optional<Texture> ReadPictureFile(const std::filesystem::path& file);

// The picture scaled to cover width x height, cut at the middle of the longer side.
Texture CoverScaled(const Texture& picture, int width, int height);

}  // namespace platform
