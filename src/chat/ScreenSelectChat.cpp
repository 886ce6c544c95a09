/*
 * Lists the conversations, spawning their rows once and reusing them on later openings. AddEvent
 * must run before Open, since it copies the catalogue's conversations that SpawnList turns into
 * rows. Open also counts towards the rating offer, and Close hides the native rows. The close
 * button ends in PhysicalBack, so leaving that way passes the ad break too.
 */
#include "chat/ScreenSelectChat.h"

#include "ads/AdSlots.h"
#include "chat/RatingOffer.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "ui/Navigator.h"

namespace brondel {

void ScreenSelectChat::AddEvent() {
    const CharAsset* catalogue = CatalogueOf<CharAsset>(engine());
    // Without a catalogue the copy is left as it was, and an empty one gives no rows.
    if (catalogue) charConversations = catalogue->dataList;
    if (btnSettings) btnSettings->SetAction([engine = &engine()] { Navigator::Of(*engine).OpenSettings(); });
    if (btnClose) {
        platform::Ref<ScreenSelectChat> self = SelfRef<ScreenSelectChat>();
        btnClose->SetAction([self] {
            if (self) self->OnCloseClick();
        });
    }
}

void ScreenSelectChat::Open() {
    UIBase::Open();
    RunRatingOffer(engine());
    SpawnList();
    // Rows that had a native ad show again through the screen's ad slots (kAdSlots).
}

void ScreenSelectChat::PlaceNative() {
    if (!nativeTemplates || !tfContent) return;
    platform::GameObject& row = nativeTemplates->Instantiate(engine(), tfContent.Get(), PrefabActivation::Inactive);
    platform::RectOf(row).localScale = {1, 1};
    nativeRows.push_back(row.SelfRef());
    AdSlots::DeclareNativeRow(*this, row);
}

void ScreenSelectChat::SpawnList() {
    // The rows already exist, and a tap has made them ignore further taps. Without this unlock
    // they would stay dead when the list opens again.
    if (!charConversationsListItem.empty()) {
        for (const platform::Ref<ItemChat>& item : charConversationsListItem)
            if (item) item->Unlock();
        return;
    }
    if (!tfContent || !itemChatTemplate) return;
    int counter = 0;
    for (const CharConversation& conversation : charConversations) {
        // The ad row goes in before the conversation that follows a full group. With nine
        // conversations, the fifth and the ninth find the counter at 4, so ad rows stand after the
        // fourth and the eighth.
        if (counter == 4) {
            PlaceNative();
            counter = 1;
        } else {
            ++counter;
        }
        platform::GameObject& row = itemChatTemplate->Instantiate(engine(), tfContent.Get());
        platform::RectOf(row).localScale = {1, 1};
        auto* item = row.GetComponent<ItemChat>();
        if (!item) continue;
        item->InitData(conversation);
        charConversationsListItem.push_back(item->SelfRef<ItemChat>());
    }
    // The loop places an ad row just when another conversation follows, so a full last group gets
    // its row here: eight conversations end with the counter at 4.
    if (counter == 4) PlaceNative();
}

void ScreenSelectChat::Close() {
    UIBase::Close();
    for (const platform::Ref<platform::GameObject>& row : nativeRows)
        if (row) row->SetActive(false);
}

void ScreenSelectChat::PhysicalBack() {
    // The break may end after the screen is gone, so the callback tests this reference first.
    platform::Ref<ScreenSelectChat> self = SelfRef<ScreenSelectChat>();
    auto back = [self] {
        if (!self) return;
        Navigator::Of(self->engine()).SetModeGame(ModeOfGame::NormalMode);
        // The qualified name reaches the base class; a plain call would come back to this override
        // and start another break.
        self->UIBase::PhysicalBack();
    };
    AdGate::Break("chat_back", back);
}

void ScreenSelectChat::OnCloseClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
    PhysicalBack();
}

}  // namespace brondel
