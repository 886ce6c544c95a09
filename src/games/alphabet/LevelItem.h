#pragma once

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
class LocalizedString;
class Text;
}  // namespace platform

namespace brondel {

// A tile of the level list: its number, a tick once watched, a padlock before, and the ad
// badges of a level that opens after a rewarded ad.
class LevelItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.LevelItem")
public:
    int videoIndex = 0;
    platform::Ref<platform::Text> cover;
    platform::Ref<platform::GameObject> ojbDone;
    platform::Ref<platform::GameObject> ojbLock;
    platform::Ref<platform::GameObject> ojbAds;
    platform::Ref<platform::Image> thumLevel;
    platform::Ref<platform::GameObject> trendIcon;
    // The level's name in the current language; its string key is the cover picture's stem.
    platform::Ref<platform::LocalizedString> levelName;
    // The catalogue entry shown; the catalogue outlives the scene.
    VideoData* videoData = nullptr;

    void SetData(VideoData& data);
    void OnItemClick();
};

}  // namespace brondel
