#pragma once

#include <filesystem>

#include "platform/gfx/Texture.h"

namespace platform {

class Logger;

// Writes the picture as PNG to the file the user named; false, with a log line naming the
// file and the reason, when it could not be written whole.
bool SaveScreenshotFile(const Texture& picture, const std::filesystem::path& file, Logger& log);

}  // namespace platform
