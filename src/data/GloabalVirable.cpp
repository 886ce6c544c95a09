/*
 * Keeps one holder of the clip list and host address alive per engine. Creation claims the
 * engine's slot and settles the address; the start then either destroys a holder that lost the
 * slot or makes the winner outlive scene changes, marks the levels already reached and hands the
 * character list to the download routine. Access from elsewhere goes through the slot, which is
 * empty again once the winner is destroyed.
 */
#include "data/GloabalVirable.h"

#include <fmt/format.h>

#include "data/CharacterVideoDownloader.h"
#include "data/HostedClips.h"
#include "data/VideoHost.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/MediaSystem.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
struct HolderSlot {
    platform::Ref<GloabalVirable> instance;
};
}  // namespace

GloabalVirable* GloabalVirable::instance() { return platform::Engine::Current()->State<HolderSlot>().instance.Get(); }

std::string GloabalVirable::LevelKey(int mode) { return fmt::format("{}_level", mode); }

void GloabalVirable::SetVideoAsset(int index) {
    indexMode = index;
    // Null when there is no list. The index set above also picks the settings key that
    // MarkWatchedLevels reads.
    videoData = videoDatasList ? videoDatasList->GetData(index) : nullptr;
}

// Registers at creation so that code running before the first frame can reach the
// holder; only the first live holder is kept, so a duplicate never takes its place.
void GloabalVirable::Awake() {
    HolderSlot& slot = engine().State<HolderSlot>();
    if (!slot.instance) slot.instance = SelfRef<GloabalVirable>();
    // An address already set on the component wins over the deployment's host.
    if (url.empty()) url = VideoHostUrl(engine());
}

void GloabalVirable::Start() {
    if (engine().State<HolderSlot>().instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    MarkWatchedLevels();

    CharacterVideoDownloader::Setup setup;
    setup.characters = scaryCharacter;
    setup.baseUrl = url;
    setup.dataFolder = engine().services().ClipFolder();
    setup.web = engine().services().web;
    setup.log = &Log();
    setup.reachability = engine().services().reachability;
    setup.probe = PackCheckedProbe(engine());
    setup.limits = engine().State<DeploymentSettings>().clipDownloads;
    // Captures the engine instead of this holder, so the clock does not depend on the holder's
    // lifetime.
    setup.now = [&engine = engine()] { return engine.Time().unscaledTime; };
    StartRoutine(CharacterVideoDownloader::Run(std::move(setup)));
}

void GloabalVirable::MarkWatchedLevels() {
    platform::SettingsStore& settings = *engine().services().settings;
    const int level = settings.GetInt(LevelKey(indexMode), 0);
    if (videoDatasList) {
        for (VideoData& clip : videoDatasList->dataList) {
            // Clips up to and including the stored level are marked: with 3 stored, index 3 is
            // marked and index 4 is left as it is. A missing key reads as 0.
            if (clip.index > level) continue;
            clip.isPreview = true;
            if (clip.isLock) {
                clip.isWatched = false;
            } else {
                clip.isLock = false;
                clip.isWatched = true;
            }
        }
    }
    // Once per installation, after the marks, so a first start shows nothing watched.
    if (!settings.HasKey(kNewUpdateKey)) {
        // The key's presence is what counts here, not its value; later starts find it and keep the
        // marks.
        settings.SetInt(kNewUpdateKey, 0);
        settings.Save();
        if (videoDatasList)
            for (VideoData& clip : videoDatasList->dataList) {
                clip.isWatched = false;
                clip.isPreview = false;
            }
    }
}

void GloabalVirable::OnDestroy() {
    HolderSlot& slot = engine().State<HolderSlot>();
    // A duplicate being destroyed must not empty the slot of the holder that won.
    if (slot.instance.Get() == this) slot.instance.Reset();
}

}  // namespace brondel
