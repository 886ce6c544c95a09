/*
 * Fills a character row and leads both of its taps to a call. OnInit may run again on a live row
 * and then reads the lock state afresh. Each tap passes its own kind of ad and ends in
 * OnClickItemHandle, which rings the character by index.
 */
#include "chat/ScaryCharacterItem.h"

#include "ads/AdSlots.h"
#include "ads/AnalyticsManager.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

void LogSelected(const std::string& mode, const std::string& name) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance()) analytics->LogSlecetItemEvents(mode, name);
}

}  // namespace

void ScaryCharacterItem::OnInit(const CharacterConfig& character) {
    config = character;
    index = character.index;
    if (platform::Image* image = imgIcon.Get()) image->sprite = character.icon.path;
    if (platform::Text* name = txtName.Get()) name->text = character.nameCharacter;
    const DataUser* user = DataManager::Current<DataUser>();
    // Without user data the character counts as locked. A row that has no cover shows its call
    // button even then.
    const bool unlocked = user && user->IsCharacterUnlock(index);
    if (platform::GameObject* cover = lockObj.Get()) cover->SetActive(!unlocked);
    // A locked row offers its unlock, not a call button half hidden under the cover.
    if (platform::GameObject* call = icon.Get()) call->SetActive(unlocked || !lockObj);
}

void ScaryCharacterItem::OnBtnClick() {
    // This event marks the tap itself; OnClickItemHandle logs "video_call" once the ad step is
    // over. The name is the one on the label, or the catalogue's when there is no label.
    LogSelected("call", txtName ? txtName->text : config.nameCharacter);
    platform::Ref<ScaryCharacterItem> self = SelfRef<ScaryCharacterItem>();
    auto start = [self] {
        if (self) self->OnClickItemHandle();
    };
    AdGate::Break("select", start);
}

void ScaryCharacterItem::OnBtnUnlock() {
    platform::Ref<ScaryCharacterItem> self = SelfRef<ScaryCharacterItem>();
    auto rewarded = [self] {
        if (!self) return;
        if (platform::GameObject* cover = self->lockObj.Get()) cover->SetActive(false);
        if (platform::GameObject* call = self->icon.Get()) call->SetActive(true);
        // Storing the unlock is what makes it last: without user data, the next OnInit would cover
        // the row again.
        if (DataUser* user = DataManager::Current<DataUser>()) user->UnlockCharacter(self->config);
        self->OnClickItemHandle();
    };
    AdGate::Rewarded("", rewarded);
}

void ScaryCharacterItem::OnClickItemHandle() {
    LogSelected("video_call", txtName ? txtName->text : config.nameCharacter);
    Navigator::Of(engine()).Ring(RingRequest::Picked(index));
}

}  // namespace brondel
