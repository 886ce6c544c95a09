/*
 * Builds the base address for clips, falling back from the deployment setting to a local folder
 * turned into a file URL.
 */
#include "data/VideoHost.h"

#include "data/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/net/UrlEscape.h"

namespace brondel {

std::string EscapeUrlSegment(const std::string& name) { return platform::url::EscapeSegment(name); }

// The path is made absolute and uses forward slashes before escaping, as a URL needs.
std::string FileUrl(const std::filesystem::path& path) {
    std::string text = std::filesystem::absolute(path).lexically_normal().generic_string();
    return "file://" + platform::url::EscapePath(text);
}

std::string VideoHostUrl(platform::Engine& engine) {
    std::string url = engine.State<DeploymentSettings>().videoHostUrl;
    if (url.empty()) {
        const ContentLibrary& library = engine.State<ContentLibrary>();
        std::filesystem::path folder = library.videoHostFolder;
        // The library's own folder comes first, then "video-host" inside the content folder.
        if (folder.empty() && !engine.services().contentFolder.empty()) folder = engine.services().contentFolder / "video-host";
        // Returns before the slash check, because back() on an empty string is undefined.
        if (folder.empty()) return {};
        url = FileUrl(folder);
    }
    if (url.back() != '/') url += '/';
    return url;
}

}  // namespace brondel
