#pragma once

#include <vector>

#include "ads/AdSlots.h"
#include "chat/ItemChat.h"
#include "data/CatalogueTypes.h"
#include "framework/Prefab.h"
#include "platform/core/GameObject.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

// The chat list: one row per conversation of the catalogue, a native ad row after every
// fourth, also after the last when the count is a multiple of four. Rows are built on the
// first opening and reused.
class ScreenSelectChat : public UIBase {
    DECLARE_COMPONENT("Brondel.ScreenSelectChat")
public:
    // The bottom banner, and native rows among the chats.
    static constexpr AdSlots kAdSlots{.bottomBanner = true, .nativeRows = NativeUnit::Chat};

    platform::Ref<platform::GameObject> tfContent;
    PrefabRef itemChatTemplate;
    std::vector<CharConversation> charConversations;
    std::vector<platform::Ref<ItemChat>> charConversationsListItem;
    PrefabRef nativeTemplates;
    // Every native ad row placed, in list order; they stay hidden while no native ad is loaded.
    std::vector<platform::Ref<platform::GameObject>> nativeRows;
    platform::Ref<ButtonBase> btnSettings;
    platform::Ref<ButtonBase> btnClose;

    void AddEvent() override;
    void Open() override;
    void Close() override;
    void PhysicalBack() override;
    void SpawnList();
    void OnCloseClick();

private:
    void PlaceNative();
};

}  // namespace brondel
