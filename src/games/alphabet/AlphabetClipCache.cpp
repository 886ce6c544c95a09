/*
 * Finds alphabet clips on disk, tells whether they are ready and downloads those that are not.
 * Fetch checks the name, a fetch already under way, the copy on disk, the host, the network and
 * the probe, in that order, and then polls a download once per frame. Routines meet in the shared
 * inFlight map, where the fetching one posts its fraction under the clip's path and others watch
 * it.
 */
#include "games/alphabet/AlphabetClipCache.h"

#include "data/VideoHost.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace brondel {

namespace {
// Marks a clip as being fetched for as long as the fetching routine runs, stopped or not.
class FetchMark {
public:
    FetchMark(std::shared_ptr<AlphabetClipCache::InFlight> registry, std::filesystem::path clip)
        : m_registry(std::move(registry)), m_clip(std::move(clip)) {
        if (m_registry) m_registry->fraction[m_clip] = 0.0f;
    }
    // Destroying a suspended coroutine runs the destructors of its locals, so a stopped fetch also
    // clears its entry and nobody waits on it forever.
    ~FetchMark() {
        if (m_registry) m_registry->fraction.erase(m_clip);
    }
    // A copy going out of scope would erase the entry while the fetch still runs.
    FetchMark(const FetchMark&) = delete;
    FetchMark& operator=(const FetchMark&) = delete;
    void Set(float fraction) {
        if (m_registry) m_registry->fraction[m_clip] = fraction;
    }

private:
    std::shared_ptr<AlphabetClipCache::InFlight> m_registry;
    std::filesystem::path m_clip;
};

std::optional<float> FetchedElsewhere(const AlphabetClipCache& cache, const std::filesystem::path& clip) {
    if (!cache.inFlight) return std::nullopt;
    const auto it = cache.inFlight->fraction.find(clip);
    if (it == cache.inFlight->fraction.end()) return std::nullopt;
    return it->second;
}
}  // namespace

std::optional<std::filesystem::path> AlphabetClipCache::PathOf(const std::string& fileName) const {
    if (!platform::files::IsSafeFileName(fileName)) return std::nullopt;
    return dataFolder / fileName;
}

bool AlphabetClipCache::IsCached(const std::string& fileName) const {
    const auto path = PathOf(fileName);
    if (!path || !log) return false;
    // A clip being fetched is not there yet, even when an older copy is.
    if (FetchedElsewhere(*this, *path)) return false;
    // With no probe, presence on disk is enough. Fetch asks this before it insists on a probe, so
    // an existing clip is served even when a new one could not be checked.
    if (!probe) return platform::files::Exists(*path);
    return KeepClipIfPlayable(*path, probe, *log);
}

// The cache and the name are taken by value because the routine outlives the call; references to
// the caller's arguments could dangle after the first co_await.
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
    // Another routine of the player is fetching this clip: its answer is this one's too.
    bool waited = false;
    // The entry disappears on success and failure alike, so the disk check below tells which it
    // was. If the other fetch failed, this routine goes on to try the download itself.
    while (const std::optional<float> fraction = FetchedElsewhere(self, *path)) {
        waited = true;
        if (progress) progress(*fraction);
        co_await platform::NextFrame;
    }
    if (self.IsCached(fileName)) {
        report(waited ? Result::Fetched : Result::Cached, {});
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
    if (!self.probe) {
        self.log->Error("Alphabet clip download failed: nothing can check the clip {}", fileName);
        report(Result::Failed, "no clip check");
        co_return;
    }
    const auto now = [&self] { return self.now ? self.now() : 0.0; };
    const std::string url = self.baseUrl + EscapeUrlSegment(fileName);
    // No co_await lies between the last look at the registry and this mark, so routines taking
    // turns on one thread cannot both start the same clip. Declared before the download, it is
    // destroyed after it, and the entry lasts until the download is torn down.
    FetchMark mark(self.inFlight, *path);
    ClipDownload download(*self.web, self.probe, *self.log, ClipDownload::Request{url, *path, fileName, self.limits}, now());
    while (!download.Poll(now())) {
        mark.Set(download.Progress());
        if (progress) progress(download.Progress());
        co_await platform::NextFrame;
    }
    if (!download.Succeeded()) {
        self.log->Error("Alphabet clip download failed: {}", url);
        report(Result::Failed, "the clip could not be fetched");
        co_return;
    }
    self.log->Info("Alphabet clip downloaded: {} -> {}", url, path->string());
    report(Result::Fetched, {});
}

}  // namespace brondel
