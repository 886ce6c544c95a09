/*
 * Fills one container with the user's own callers, the catalogue's characters and rows for native
 * ads. AddEvent finds the catalogue, spawns the rows and wires the buttons. Each Open then refills
 * the character rows in place, but destroys and rebuilds the own callers' rows. AddEvent has to
 * come before Open, because ReloadList refreshes just the rows that SpawnList made.
 */
#include "chat/OtherCharacterUI.h"

#include "ads/AdSlots.h"
#include "chat/OwnCallerItem.h"
#include "chat/RatingOffer.h"
#include "data/ContentLibrary.h"
#include "data/DataManager.h"
#include "data/OwnCallers.h"
#include "media/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "ui/Navigator.h"

namespace brondel {

void OtherCharacterUI::AddEvent() {
    if (DataManager::HasInstance()) asset = DataManager::Instance()->GetAsset<ScaryCharacterAsset>();
    // The content library's catalogue stands in when the data manager is absent or has none. It
    // can still be null, which SpawnList logs and ReloadList tolerates.
    if (!asset) asset = engine().State<ContentLibrary>().characters.get();
    SpawnList();
    SpawnOwnCallers();
    if (btnNewCaller) btnNewCaller->SetAction([engine = &engine()] { Navigator::Of(*engine).OpenCallerForm(0); });
    if (btnSettings) btnSettings->SetAction([engine = &engine()] { Navigator::Of(*engine).OpenSettings(); });
    if (btnBack) {
        platform::Ref<OtherCharacterUI> self = SelfRef<OtherCharacterUI>();
        btnBack->SetAction([self] {
            if (self) self->OnBackClick();
        });
    }
}

void OtherCharacterUI::PlaceNative(platform::GameObject* parent) {
    if (!scaryCharacterNative || !parent) return;
    platform::GameObject& row = scaryCharacterNative->Instantiate(engine(), parent, PrefabActivation::Inactive);
    platform::RectOf(row).localScale = {1, 1};
    // The reference is kept so that Close can hide the row.
    nativeRows.push_back(row.SelfRef());
    AdSlots::DeclareNativeRow(*this, row);
}

void OtherCharacterUI::SpawnList() {
    if (!asset) {
        Log().Error("OtherCharacterUI: no character catalogue; the list stays empty");
        return;
    }
    platform::GameObject* rows = content.Get();
    if (!rows || !scaryCharacterTemplates) return;
    int counter = 0;
    for (const CharacterConfig& entry : asset->dataList) {
        // The counter is the place within a group of four: characters A to E get 1, 2, 3, 4, 1, so
        // an ad row follows D. A catalogue ad slot sets it to 1, so the next character gets 2 and
        // the third one after the slot brings the next ad row.
        counter = counter == 4 ? 1 : counter + 1;
        if (entry.index == -1) {
            PlaceNative(currentGroupParent ? currentGroupParent.Get() : rows);
            counter = 1;
            continue;
        }
        platform::GameObject& row = scaryCharacterTemplates->Instantiate(engine(), rows);
        platform::RectOf(row).localScale = {1, 1};
        auto* item = row.GetComponent<ScaryCharacterItem>();
        if (!item) continue;
        item->OnInit(entry);
        scaryCharacterItems.push_back(item->SelfRef<ScaryCharacterItem>());
        if (counter == 4) PlaceNative(rows);
    }
}

void OtherCharacterUI::SpawnOwnCallers() {
    for (const platform::Ref<platform::GameObject>& row : ownRows)
        if (row) {
            // Hidden at once, so the old row does not show beside its replacement even if the
            // destruction completes later.
            row->SetActive(false);
            engine().Destroy(*row);
        }
    ownRows.clear();
    platform::GameObject* rows = content.Get();
    if (!rows || !ownCallerTemplate) return;
    // Right below the new-caller row, newest first.
    size_t place = btnNewCaller ? btnNewCaller->gameObject().GetSiblingIndex() + 1 : 0;
    platform::Ref<OtherCharacterUI> self = SelfRef<OtherCharacterUI>();
    // Each row is moved to the next place, which pushes the character rows down: with the
    // new-caller row at 0, three callers take 1, 2 and 3.
    for (const CharacterConfig& caller : OwnCallers::Of(engine()).Configs()) {
        platform::GameObject& row = ownCallerTemplate->Instantiate(engine(), rows);
        platform::RectOf(row).localScale = {1, 1};
        row.SetSiblingIndex(place++);
        if (auto* item = row.GetComponent<OwnCallerItem>()) {
            item->OnInit(caller);
            // A deletion comes back here and rebuilds all own rows, including the one whose button
            // was tapped.
            item->onDeleted = [self] {
                if (self) self->SpawnOwnCallers();
            };
        }
        ownRows.push_back(row.SelfRef());
    }
}

void OtherCharacterUI::Open() {
    UIBase::Open();
    ReloadList();
    SpawnOwnCallers();
    RunRatingOffer(engine());
    // Rows that had a native ad show again through the screen's ad slots (kAdSlots).
}

void OtherCharacterUI::ReloadList() {
    if (!asset) return;
    for (const platform::Ref<ScaryCharacterItem>& item : scaryCharacterItems) {
        if (!item) continue;
        // OnInit reads the unlock state again, so a character unlocked since the last opening
        // loses its cover. A row whose index has no entry keeps what it shows.
        if (const CharacterConfig* config = asset->GetConfig(item->index)) item->OnInit(*config);
    }
}

void OtherCharacterUI::Close() {
    UIBase::Close();
    for (const platform::Ref<platform::GameObject>& row : nativeRows)
        if (row) row->SetActive(false);
}

void OtherCharacterUI::OnBackClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
    // The mode returns to normal before the base class handles the step back.
    Navigator::Of(engine()).SetModeGame(ModeOfGame::NormalMode);
    UIBase::PhysicalBack();
}

}  // namespace brondel
