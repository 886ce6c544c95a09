/*
 * Fills one tile of the level list from its catalogue entry and answers taps on it. SetData keeps
 * a pointer to the entry, and OnItemClick reads the lock from it at the moment of the tap. A
 * locked level goes to the player's rewarded unlock, an open one plays after an ad break.
 */
#include "games/alphabet/LevelItem.h"

#include <filesystem>
#include <functional>
#include <string>

#include "ads/AdSlots.h"
#include "data/StringTable.h"
#include "games/alphabet/PopupLevel.h"
#include "games/alphabet/VideoManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/Text.h"
#include "ui/alphabet/UIManager.h"

namespace brondel {

namespace {
void Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void LevelItem::SetData(VideoData& data) {
    videoData = &data;
    videoIndex = data.index;
    // Indexes start at 0 and the labels at 1.
    if (cover) cover->text = std::to_string(data.index + 1);
    Show(ojbDone, data.isWatched);
    Show(ojbLock, !data.isWatched);
    Show(ojbAds, data.isLock);
    Show(trendIcon, data.isLock);
    if (thumLevel) thumLevel->sprite = data.coverImage.path;
    if (levelName && !data.coverImage.empty())
        levelName->SetEntry(std::string(kStringTable), std::filesystem::path(data.coverImage.path).stem().string());
}

void LevelItem::OnItemClick() {
    // PlayClip sets isPreview when it reaches a level, even a locked one.
    if (!videoData || !videoData->isPreview) return;
    VideoManger* player = VideoManger::instance();
    if (!player) {
        Log().Error("LevelItem: no alphabet player to open level {}", videoIndex);
        return;
    }
    if (videoData->isLock) {
        player->OnUnlockVideo(videoIndex);
        return;
    }
    const int level = videoIndex;
    std::function<void()> play = [level] {
        // PlayVideoLevel goes first because OnHideHandle resumes whichever level is current by
        // then.
        if (VideoManger* live = VideoManger::instance()) live->PlayVideoLevel(level);
        if (auto* manager = alphabet::UIManager::Instance())
            if (PopupLevel* list = manager->HidePopup<PopupLevel>()) list->OnHideHandle();
    };
    AdGate::Break("select_level", std::move(play));
}

}  // namespace brondel
