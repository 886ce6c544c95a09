/*
 * Shows the level list over the player and hands control back to the player when it closes. The
 * first show builds the tiles from the catalogue, and later ones refill them, since a level may
 * have been watched or unlocked in between. The canvas group's interactable flag doubles as the
 * sign that the list is open: OnShow sets it, StopInput clears it and OnBack reads it.
 */
#include "games/alphabet/PopupLevel.h"

#include <string>

#include "ads/AdSlots.h"
#include "data/GloabalVirable.h"
#include "games/alphabet/LevelItem.h"
#include "games/alphabet/VideoManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brondel {

void PopupLevel::Awake() {
    if (videoAsset) return;  // a scene may hand in the catalogue it plays
    if (GloabalVirable* holder = GloabalVirable::instance()) videoAsset = holder->videoDatasList;
}

void PopupLevel::OnShow() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1;
        group->interactable = group->blocksRaycasts = true;
    }
    AdGate::ShowMrec(MrecSpot::Bottom);
    // The tiles themselves are the record of having been built.
    if (levelItemsList.empty()) Build();
    else Refresh();
}

void PopupLevel::Build() {
    if (!videoAsset || !content) {
        Log().Error("PopupLevel: no level catalogue or no list to fill");
        return;
    }
    platform::GameObject& parent = content->gameObject();
    const auto place = [](platform::GameObject& object) {
        platform::RectTransform& rect = platform::RectOf(object);
        rect.anchoredPosition = {0, 0};
        rect.localScale = {1, 1};
    };
    // Taken by reference, because each tile keeps a pointer to its entry.
    for (VideoData& entry : videoAsset->dataList) {
        // An index of -1 marks a place for an ad, not a level, so it gets no tile in
        // levelItemsList.
        if (entry.index == -1) {
            if (!itemLevelNative) continue;
            platform::GameObject& slot = itemLevelNative->Instantiate(engine(), &parent);
            place(slot);
            // Hidden until it has had an ad.
            AdSlots::DeclareNativeRow(*this, slot);
            slot.SetActive(false);
            continue;
        }
        if (!itemLevel) continue;
        platform::GameObject& tile = itemLevel->Instantiate(engine(), &parent);
        place(tile);
        // Named by level, so scripts and tree dumps can tell the tiles apart.
        tile.SetName("LevelItem" + std::to_string(entry.index));
        if (auto* item = tile.GetComponent<LevelItem>()) {
            item->SetData(entry);
            levelItemsList.push_back(item->SelfRef<LevelItem>());
        }
    }
}

// A tile whose entry has gone keeps what it showed.
void PopupLevel::Refresh() {
    for (const auto& ref : levelItemsList)
        if (LevelItem* item = ref.Get())
            if (VideoData* entry = videoAsset ? videoAsset->GetData(item->videoIndex) : nullptr) item->SetData(*entry);
    AdSlots::Reopened(*this);
}

bool PopupLevel::OnBack() {
    // A hidden list must not claim the back key, or it would resume the player unasked.
    const platform::CanvasGroup* group = canvasGroup.Get();
    if (!group || !group->interactable) return false;
    OnHideHandle();
    return true;
}

void PopupLevel::StopInput() {
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = group->interactable = false;
}

void PopupLevel::OnHide() {
    StopInput();
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

// Unlike OnHide, this also resumes the current level, so it is the way out for a player who closes
// the list. Input stops first, so the tiles take no more taps while the player resumes.
void PopupLevel::OnHideHandle() {
    StopInput();
    if (VideoManger* player = VideoManger::instance()) player->ReplayVideo();
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
}

}  // namespace brondel
