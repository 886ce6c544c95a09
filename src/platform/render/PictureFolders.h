#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Where the pictures an image names are read from: the content pack, and the app's data
// folder for the pictures the user gave it (sprite paths that start with
// kUserPicturePrefix). Either path is relative to its folder and never leaves it.
struct PictureFolders {
    std::filesystem::path content;
    std::filesystem::path user;

    PictureFolders(std::filesystem::path contentFolder, std::filesystem::path userFolder = {})  // NOLINT: a pack alone reads as one
        : content(std::move(contentFolder)), user(std::move(userFolder)) {}

    // The file a sprite path names; empty when the path could leave its folder, or names a
    // user picture while there is no user folder.
    std::filesystem::path Resolve(const std::string& sprite) const;
};

}  // namespace platform
