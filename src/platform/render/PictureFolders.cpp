/*
 * Maps a sprite path to a file in one of two folders, chosen by the user prefix, and gives an
 * empty path for those it refuses.
 */
#include "platform/render/PictureFolders.h"

#include "platform/ui/Image.h"

namespace platform {

namespace {
bool StaysInside(const std::string& path) {
    // Backslashes are refused because Windows reads them as separators.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

std::filesystem::path PictureFolders::Resolve(const std::string& sprite) const {
    if (sprite.starts_with(kUserPicturePrefix)) {
        const std::string inside = sprite.substr(kUserPicturePrefix.size());
        if (user.empty() || !StaysInside(inside)) return {};
        return user / inside;
    }
    if (!StaysInside(sprite)) return {};
    return content / sprite;
}

}  // namespace platform
