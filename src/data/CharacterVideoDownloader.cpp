#include "data/CharacterVideoDownloader.h"

#include <string_view>

#include "data/VideoHost.h"
#include "platform/core/Log.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {
// Abandons the request when the walk is stopped while it waits.
struct AbortUnlessDone {
    std::shared_ptr<platform::WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->IsDone()) request->Abort();
    }
};
}  // namespace

std::filesystem::path CharacterVideoPath(const std::filesystem::path& dataFolder, const std::string& nameVideo) {
    return dataFolder / (nameVideo + ".mp4");
}

platform::Routine CharacterVideoDownloader::Run(Setup setup) {
    platform::Logger& log = *setup.log;
    if (!setup.characters) co_return;
    bool reportedNoHost = false;
    for (size_t i = 0; i < setup.characters->dataList.size(); ++i) {
        const CharacterConfig character = setup.characters->dataList[i];
        if (!character.clip.empty()) continue;
        if (!platform::files::IsSafeFileName(character.nameVideo)) {
            log.Error("Download refused: the clip name '{}' of {} is not a plain file name", character.nameVideo, character.nameCharacter);
            continue;
        }
        const std::filesystem::path path = CharacterVideoPath(setup.dataFolder, character.nameVideo);
        if (platform::files::Exists(path)) continue;
        if (setup.baseUrl.empty() || !setup.web) {
            if (!reportedNoHost)
                log.Error("Download failed: {} {}", setup.web ? "no video host is set" : "no web client is set", character.nameVideo);
            reportedNoHost = true;
            continue;
        }

        const std::string url = setup.baseUrl + EscapeUrlSegment(character.nameVideo + ".mp4");
        AbortUnlessDone inFlight{setup.web->Get(url)};
        std::shared_ptr<platform::WebRequest> request = inFlight.request;
        platform::WaitUntil done{[request] { return request->IsDone(); }};
        co_await done;

        if (!request->Succeeded()) {
            log.Error("Download failed: {} {}", request->Error(), character.nameVideo);
            continue;
        }
        const std::vector<std::uint8_t>& body = request->Body();
        // An empty answer would become a file that counts as ready forever.
        if (body.empty()) {
            log.Error("Download failed: the response was empty {}", character.nameVideo);
            continue;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(body.data()), body.size());
        if (!platform::files::WriteAllAtomic(path, bytes)) {
            log.Error("Download failed: cannot write {} {}", path.string(), character.nameVideo);
            continue;
        }
        log.Info("Video downloaded successfully: {} {}", url, path.string());
    }
}

}  // namespace brondel
