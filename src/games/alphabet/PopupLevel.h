#pragma once

#include <memory>
#include <vector>

#include "data/CatalogueTypes.h"
#include "framework/Prefab.h"
#include "platform/core/Ref.h"
#include "ui/PopupBase.h"

namespace platform {
class RectTransform;
}

namespace brondel {

class LevelItem;

// The level list over the player: one tile per level and a native-ad slot for each
// placeholder entry, built on the first show and refreshed on later ones.
class PopupLevel : public PopupBase {
    DECLARE_COMPONENT("Brondel.PopupLevel")
public:
    std::vector<platform::Ref<LevelItem>> levelItemsList;
    platform::Ref<platform::RectTransform> content;
    PrefabRef itemLevel;
    PrefabRef itemLevelNative;
    std::shared_ptr<VideoAsset> videoAsset;

    void OnShow() override;
    void OnHide() override;
    // Closes the list and resumes the player.
    void OnHideHandle();
    // While the list shows, the back key closes it and the level goes on, as its close
    // control does.
    bool OnBack() override;

protected:
    void Awake() override;

private:
    void Build();
    void Refresh();
    void StopInput();
};

}  // namespace brondel
