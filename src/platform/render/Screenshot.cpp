/*
 * Encodes the picture to PNG in memory before touching the disk, so a picture that cannot be
 * encoded leaves the target file as it was.
 */
#include "platform/render/Screenshot.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/media/PictureFile.h"
#include "platform/storage/Files.h"

namespace platform {

bool SaveScreenshotFile(const Texture& picture, const std::filesystem::path& file, Logger& log) {
    const std::optional<std::string> png = EncodePng(picture);
    if (!png) {
        log.Error("Cannot write the screenshot {}: the {}x{} picture cannot be encoded", file.string(), picture.width, picture.height);
        return false;
    }
    std::string problem;
    // On failure problem carries the reason into the log line.
    if (!files::WriteAll(file, *png, problem)) {
        log.Error("Cannot write the screenshot {}: {}", file.string(), problem);
        return false;
    }
    return true;
}

}  // namespace platform
