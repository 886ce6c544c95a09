#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/Renderer.h"

namespace platform {

class Logger;

// A renderer without any display: draws into an RGBA picture in memory. Chosen by the
// headless mode, screenshots and visual tests.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height, const std::filesystem::path& contentFolder, Logger& log);

}  // namespace platform
