#pragma once

#include <memory>
#include <string>

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/time/Calendar.h"

namespace brondel {

// The persistent holder of the video host's address, the alphabet level list and the
// mode counters. Its start marks the levels reached in earlier runs and starts the
// character clip download. The first holder wins; a later one removes itself.
class GloabalVirable : public platform::Component {
    DECLARE_COMPONENT("Brondel.GloabalVirable")
public:
    std::string url;  // ends with "/"
    std::shared_ptr<VideoAsset> videoDatasList;
    std::shared_ptr<ScaryCharacterAsset> scaryCharacter;
    VideoData* videoData = nullptr;  // an entry of videoDatasList
    int indexMode = 0;
    GameMode gameMode = GameMode::abc_lore;
    // Written by the alphabet menu; nothing reads them.
    platform::DateTime countTimeModeStory;
    platform::DateTime countTimeModeDraw;

    static GloabalVirable* instance();

    void SetVideoAsset(int index);

    // The stored key of the highest level reached in a mode: "{0}_level".
    static std::string LevelKey(int mode);
    static constexpr const char* kNewUpdateKey = "new_update";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void MarkWatchedLevels();
};

}  // namespace brondel
