#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/render/PictureFolders.h"
#include "platform/render/Renderer.h"

namespace platform {

class Logger;

// How much of a frame that shows something new is painted again.
enum class RepaintMode {
    Changed,  // the boxes that changed (the whole when most of it did)
    Whole,    // the whole picture: the reference the parts are checked against
};

// A renderer without any display: draws into an RGBA picture in memory. Chosen by the
// headless mode, screenshots and visual tests.
std::unique_ptr<Renderer> CreateSoftwareRenderer(int width, int height, const PictureFolders& folders, Logger& log,
                                                 RepaintMode mode = RepaintMode::Changed);

// Paints a given draw list alone (no scene walk, no skipped frames) into a `width` x
// `height` picture, rows top down; nothing when no surface can be made. For checks that
// need what lies behind an item, such as the screen without its labels. The pictures it
// loads are kept between calls.
using ListPainter = std::function<std::optional<Texture>(const DrawList&)>;
ListPainter CreateSoftwareListPainter(int width, int height, const PictureFolders& folders, Logger& log);

}  // namespace platform
