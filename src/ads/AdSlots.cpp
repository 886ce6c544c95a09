/*
 * Keeps, for each screen, the list of game objects that take native ads, and passes a feature's ad
 * requests on to the ads manager. The lists live in the engine's state: DeclareNativeRow appends
 * to them, and reopening or hiding a screen walks them through NativeRowsOf, which skips rows
 * already destroyed. The AdGate functions keep no state of their own. Those that need the manager
 * look it up at the moment of the call, and each settles for itself what happens without one.
 */
#include "ads/AdSlots.h"

#include <algorithm>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/CharacterItemNativeAds.h"
#include "ads/PopupLoadInter.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace brondel {

namespace {

// The native rows each screen declared, kept with the engine so a fresh one starts empty.
struct NativeRowBook {
    struct Entry {
        platform::Ref<platform::Component> screen;
        std::vector<platform::Ref<platform::GameObject>> rows;
    };
    std::vector<Entry> entries;

    Entry* Find(const platform::Component& screen) {
        for (Entry& entry : entries)
            if (entry.screen.Get() == &screen) return &entry;
        return nullptr;
    }
};

NativeRowBook& Book(const platform::Component& screen) { return screen.engine().State<NativeRowBook>(); }

}  // namespace

void AdSlots::DeclareNativeRow(platform::Component& screen, platform::GameObject& row) {
    NativeRowBook& book = Book(screen);
    // Entries of destroyed screens go before the lookup: erasing moves the elements of the vector,
    // so a pointer taken from Find earlier could end up on the wrong entry.
    std::erase_if(book.entries, [](const NativeRowBook::Entry& entry) { return !entry.screen; });
    NativeRowBook::Entry* entry = book.Find(screen);
    if (!entry) entry = &book.entries.emplace_back(NativeRowBook::Entry{screen.SelfRef<platform::Component>(), {}});
    entry->rows.push_back(row.SelfRef());
}

std::vector<platform::GameObject*> AdSlots::NativeRowsOf(const platform::Component& screen) {
    std::vector<platform::GameObject*> rows;
    if (NativeRowBook::Entry* entry = Book(screen).Find(screen))
        for (const platform::Ref<platform::GameObject>& row : entry->rows)
            if (platform::GameObject* live = row.Get()) rows.push_back(live);
    return rows;
}

void AdSlots::Reopened(const platform::Component& screen) {
    for (platform::GameObject* row : NativeRowsOf(screen)) {
        if (auto* ad = row->GetComponent<CharacterItemNativeAds>()) ad->CheckActive();
        if (auto* ad = row->GetComponent<LevelNativeAds>()) ad->CheckActive();
    }
}

void AdSlots::HideNativeRows(const platform::Component& screen) {
    for (platform::GameObject* row : NativeRowsOf(screen)) {
        if (auto* ad = row->GetComponent<CharacterItemNativeAds>()) ad->SetActive(false);
        else row->SetActive(false);
    }
}

void AdGate::Break(const std::string& placement, std::function<void()> then) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowAdUnit(std::move(then), placement, nullptr, false);
    else if (then) then();
}

void AdGate::BreakBehindLoadingPanel(platform::Engine& engine, const std::string& placement, std::function<void()> then) {
    // The completion moves into the request and from there into Break, so the request is good for
    // one run; a second would pass on a moved-from function.
    std::function<void()> request = [placement, then = std::move(then)]() mutable { Break(placement, std::move(then)); };
    if (PopupLoadInter* panel = engine.FindObjectOfType<PopupLoadInter>()) {
        panel->OnShow();
        panel->ShowLoadAds(std::move(request));
    } else {
        request();
    }
}

void AdGate::Rewarded(const std::string& placement, std::function<void()> granted) {
    if (AdsManager* ads = AdsManager::instance()) ads->ShowRewardVideo(std::move(granted), placement);
}

void AdGate::ShowMrec(MrecSpot spot) {
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    if (spot == MrecSpot::Center) ads->ShowMRECCenter();
    else ads->ShowMRECsBottom();
}

void AdGate::HideMrec() {
    if (AdsManager* ads = AdsManager::instance()) ads->HideMRECs();
}

void AdGate::EndGracePeriod() {
    if (AdsManager* ads = AdsManager::instance()) ads->SetDone();
}

// Written to the engine-wide statics, so the hold works with no manager alive. Interstitials,
// rewarded clips and the MREC set and clear the same flag, and AdsManager::OnApplicationPause
// reads it when the app comes back.
void AdGate::HoldAppOpen(bool held) { AdsManager::Static().ResumeFromAds = held; }

bool AdGate::RequestAgain() {
    AdsManager* ads = AdsManager::instance();
    if (ads) ads->TryInitAndRequestAd();
    return ads != nullptr;
}

}  // namespace brondel
