#pragma once

#include <vector>

#include "ads/AdSlots.h"
#include "chat/ScaryCharacterItem.h"
#include "data/CatalogueTypes.h"
#include "framework/Prefab.h"
#include "platform/core/GameObject.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The character list for calls: one row per character of the catalogue, a native ad row
// after every fourth character and wherever the catalogue holds an ad slot (index -1).
class OtherCharacterUI : public UIBase {
    DECLARE_COMPONENT("Brondel.OtherCharacterUI")
public:
    // The bottom banner, and native rows among the characters.
    static constexpr AdSlots kAdSlots{.bottomBanner = true, .nativeRows = NativeUnit::Call};

    platform::Ref<platform::GameObject> content;
    const ScaryCharacterAsset* asset = nullptr;
    PrefabRef scaryCharacterTemplates;
    PrefabRef scaryCharacterNative;
    std::vector<platform::Ref<ScaryCharacterItem>> scaryCharacterItems;
    // Every native ad row placed, in list order; they stay hidden while no native ad is loaded.
    std::vector<platform::Ref<platform::GameObject>> nativeRows;
    platform::Ref<ButtonBase> btnSettings;
    platform::Ref<ButtonBase> btnBack;
    platform::Ref<platform::GameObject> currentGroupParent;
    // The user's own callers come first, under the row that makes a new one.
    PrefabRef ownCallerTemplate;
    platform::Ref<ButtonBase> btnNewCaller;
    std::vector<platform::Ref<platform::GameObject>> ownRows;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    void SpawnList();
    void ReloadList();
    void OnBackClick();
    // Lays out the own callers' rows again, after one was made, changed or deleted.
    void SpawnOwnCallers();

private:
    void PlaceNative(platform::GameObject* parent);
};

}  // namespace brondel
