/*
 * Turns a player's source setting into a file path, or into a path with a refusal when the URL is
 * http(s).
 */
#include "platform/media/VideoSource.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/net/UrlEscape.h"

namespace platform {

namespace {
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}
}  // namespace

VideoSource ResolveVideoSource(VideoSourceMode mode, const VideoClip* clip, const std::string& url) {
    VideoSource source;
    if (mode == VideoSourceMode::Clip) {
        // Without a clip the path stays empty and no refusal is set.
        if (clip) source.path = clip->path;
    } else if (StartsWith(url, "http://") || StartsWith(url, "https://")) {
        source.refusal = "streaming over http is not supported yet";
        source.path = url;
    } else if (StartsWith(url, "file://")) {
        std::string_view rest = std::string_view(url).substr(7);
        if (StartsWith(rest, "localhost/")) rest.remove_prefix(9);
        source.path = url::Unescape(rest);
    } else {
        source.path = url;
    }
    return source;
}

}  // namespace platform
