#include "data/VideoHost.h"

#include <fmt/format.h>

#include "data/ContentLibrary.h"
#include "platform/core/Engine.h"

namespace brondel {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
}

std::string Escape(const std::string& text, bool keepSlashes) {
    std::string out;
    for (unsigned char c : text) {
        if (IsUnreserved(c) || (keepSlashes && c == '/')) out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}
}  // namespace

std::string EscapeUrlSegment(const std::string& name) { return Escape(name, false); }

std::string FileUrl(const std::filesystem::path& path) {
    std::string text = std::filesystem::absolute(path).lexically_normal().generic_string();
    return "file://" + Escape(text, true);
}

std::string VideoHostUrl(platform::Engine& engine) {
    std::string url = engine.State<DeploymentSettings>().videoHostUrl;
    if (url.empty()) {
        const ContentLibrary& library = engine.State<ContentLibrary>();
        std::filesystem::path folder = library.videoHostFolder;
        if (folder.empty() && !engine.services().contentFolder.empty()) folder = engine.services().contentFolder / "video-host";
        if (folder.empty()) return {};
        url = FileUrl(folder);
    }
    if (url.back() != '/') url += '/';
    return url;
}

}  // namespace brondel
