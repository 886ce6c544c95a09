#include "games/alphabet/AlphabetClipCache.h"

#include <memory>
#include <string_view>

#include "data/VideoHost.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {
struct AbortUnlessDone {
    std::shared_ptr<platform::WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->IsDone()) request->Abort();
    }
};
}  // namespace

std::optional<std::filesystem::path> AlphabetClipCache::PathOf(const std::string& fileName) const {
    if (!platform::files::IsSafeFileName(fileName)) return std::nullopt;
    return dataFolder / fileName;
}

bool AlphabetClipCache::IsCached(const std::string& fileName) const {
    const auto path = PathOf(fileName);
    return path && platform::files::Exists(*path);
}

platform::Routine AlphabetClipCache::Fetch(AlphabetClipCache self, std::string fileName, std::function<void(float)> progress,
                                           std::function<void(Result, const std::string&)> done) {
    const auto report = [&done](Result result, const std::string& error) {
        if (done) done(result, error);
    };
    const auto path = self.PathOf(fileName);
    if (!path) {
        self.log->Error("Alphabet clip refused: '{}' is not a plain file name", fileName);
        report(Result::Failed, "bad clip name");
        co_return;
    }
    if (platform::files::Exists(*path)) {
        report(Result::Cached, {});
        co_return;
    }
    if (!self.web || self.baseUrl.empty()) {
        self.log->Error("Alphabet clip download failed: no video host for {}", fileName);
        report(Result::Failed, "no video host");
        co_return;
    }
    if (self.reachability && self.reachability->Status() == platform::NetworkReachability::NotReachable) {
        self.log->Error("Alphabet clip download failed: No internet connection {}", fileName);
        report(Result::Failed, "No internet connection");
        co_return;
    }
    const std::string url = self.baseUrl + EscapeUrlSegment(fileName);
    AbortUnlessDone inFlight{self.web->Get(url)};
    std::shared_ptr<platform::WebRequest> request = inFlight.request;
    while (!request->IsDone()) {
        if (progress) progress(request->Progress());
        co_await platform::NextFrame;
    }
    if (!request->Succeeded()) {
        self.log->Error("Alphabet clip download failed: {} {}", request->Error(), url);
        report(Result::Failed, request->Error());
        co_return;
    }
    const std::vector<std::uint8_t>& body = request->Body();
    if (body.empty()) {
        self.log->Error("Alphabet clip download failed: the response was empty {}", url);
        report(Result::Failed, "empty response");
        co_return;
    }
    if (!platform::files::WriteAllAtomic(*path, std::string_view(reinterpret_cast<const char*>(body.data()), body.size()))) {
        self.log->Error("Alphabet clip download failed: cannot write {}", path->string());
        report(Result::Failed, "cannot write the clip");
        co_return;
    }
    self.log->Info("Alphabet clip downloaded: {} -> {}", url, path->string());
    report(Result::Fetched, {});
}

}  // namespace brondel
