/*
 * Walks the character catalogue once and brings in the missing clips. ClipsToFetch builds the
 * queue, and Run, a routine resumed frame by frame, moves entries from it into ClipDownload
 * objects and polls them until both lists are empty. A clip that fails is not queued again within
 * the same run.
 */
#include "data/CharacterVideoDownloader.h"

#include <deque>

#include "data/VideoHost.h"
#include "platform/core/Log.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/storage/Files.h"

namespace brondel {

// Does not check the name; ClipsToFetch tests it first, since a name containing a path could point
// outside the data folder.
std::filesystem::path CharacterVideoPath(const std::filesystem::path& dataFolder, const std::string& nameVideo) {
    return dataFolder / (nameVideo + ".mp4");
}

namespace {

struct Pending {
    std::string name;
    std::filesystem::path path;
};

// The characters whose clip must be fetched, in catalogue order; logs the refusals.
std::deque<Pending> ClipsToFetch(const CharacterVideoDownloader::Setup& setup) {
    platform::Logger& log = *setup.log;
    std::deque<Pending> pending;
    for (const CharacterConfig& character : setup.characters->dataList) {
        if (!character.clip.empty()) continue;
        if (!platform::files::IsSafeFileName(character.nameVideo)) {
            log.Error("Download refused: the clip name '{}' of {} is not a plain file name", character.nameVideo, character.nameCharacter);
            continue;
        }
        const std::filesystem::path path = CharacterVideoPath(setup.dataFolder, character.nameVideo);
        // More than a test: an unplayable file is removed here, which clears the way for the new
        // download.
        if (KeepClipIfPlayable(path, setup.probe, log)) continue;
        bool queued = false;
        // Characters may share a clip name; a second entry for the same path would have two
        // transfers writing one file.
        for (const Pending& p : pending) queued = queued || p.path == path;
        if (!queued) pending.push_back({character.nameVideo, path});
    }
    return pending;
}

}  // namespace

platform::Routine CharacterVideoDownloader::Run(Setup setup) {
    // The log has no fallback, unlike the probe and the clock, so the caller must set it.
    platform::Logger& log = *setup.log;
    if (!setup.characters) co_return;
    if (!setup.probe)
        setup.probe = [](const std::filesystem::path&) { return platform::ClipCheck{false, "no video backend can check it", 0.0}; };
    // With a clock that stands still no download becomes overdue, so clips are then fetched
    // strictly one at a time.
    if (!setup.now) setup.now = [] { return 0.0; };
    std::deque<Pending> pending = ClipsToFetch(setup);
    if (pending.empty()) co_return;
    if (setup.reachability && setup.reachability->Status() == platform::NetworkReachability::NotReachable) {
        log.Warning("Downloads wait: the device is offline; {} clip(s) are fetched once it is back online", pending.size());
        const platform::Reachability* reachability = setup.reachability;
        platform::WaitUntil online{[reachability] { return reachability->Status() != platform::NetworkReachability::NotReachable; }};
        co_await online;
        // Another walk may have brought some of them meanwhile.
        pending = ClipsToFetch(setup);
        log.Info("Back online: fetching {} clip(s)", pending.size());
        if (pending.empty()) co_return;
    }
    // Checked only once something is to be fetched, so a setup without a host stays quiet when all
    // clips are present. The queue is not empty here, which the use of its front entry relies on.
    if (setup.baseUrl.empty() || !setup.web) {
        log.Error("Download failed: {} {}", setup.web ? "no video host is set" : "no web client is set", pending.front().name);
        co_return;
    }

    // Destroyed with the routine, which abandons the transfers still running.
    std::vector<std::unique_ptr<ClipDownload>> inFlight;
    while (!pending.empty() || !inFlight.empty()) {
        const double now = setup.now();
        // Stays true when nothing is in flight, so the first clip starts at once. If A starts at 0
        // s and stalls, B joins at 20 s and C at 40 s, when B too has had its 20 s; a fourth waits
        // for a free slot.
        bool allOverdue = true;
        for (const auto& download : inFlight) allOverdue = allOverdue && now - download->StartedAt() >= kPatienceSeconds;
        if (!pending.empty() && inFlight.size() < kMaxInFlight && allOverdue) {
            const Pending next = pending.front();
            pending.pop_front();
            ClipDownload::Request request{setup.baseUrl + EscapeUrlSegment(next.name + ".mp4"), next.path, next.name, setup.limits};
            inFlight.push_back(std::make_unique<ClipDownload>(*setup.web, setup.probe, log, std::move(request), now));
            continue;
        }
        // Finished downloads leave the list whether they succeeded or failed, which frees their
        // slot.
        std::erase_if(inFlight, [now](const auto& download) { return download->Poll(now); });
        // With nothing left in flight the loop goes round without waiting, so the next clip starts
        // in the same frame.
        if (!inFlight.empty()) co_await platform::NextFrame;
    }
}

}  // namespace brondel
