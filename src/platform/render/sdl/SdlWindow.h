#pragma once

#include <filesystem>
#include <memory>

#include "platform/render/PictureFolders.h"
#include "platform/render/Renderer.h"

namespace platform {

class Logger;

// A desktop window through SDL2. Chosen by the desktop app when a display is present;
// null (with a log line) when no window can be opened.
std::unique_ptr<Window> OpenSdlWindow(const WindowOptions& options, const PictureFolders& folders, Logger& log);

}  // namespace platform
