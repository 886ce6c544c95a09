/*
 * Fills a chat-list row from a conversation and turns a tap into opening that chat by way of an
 * ad. InitData reads the lock state from the user data. OnItemClick posts LockingTouch, which
 * reaches Lock through the listener that InitData registered, and goes on to OpenChat after either
 * a rewarded ad, which unlocks the conversation, or a plain break.
 */
#include "chat/ItemChat.h"

#include "ads/AdSlots.h"
#include "ads/AnalyticsManager.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/StringTable.h"
#include "framework/EventDispatcherExtension.h"
#include "media/SoundManager.h"
#include "ui/Navigator.h"

namespace brondel {

void ItemChat::InitData(const CharConversation& conversation) {
    charConversation = conversation;
    if (platform::Image* picture = avatar.Get()) picture->sprite = conversation.avatar.path;
    if (platform::Text* name = txtName.Get()) name->text = conversation.name;
    const DataUser* user = DataManager::Current<DataUser>();
    // Without user data the conversation counts as locked.
    isLock = !(user && user->IsConversationUnlock(conversation.index));
    ShowLock();
    // InitData may run again on the same row; the first registration is kept, so no second one is
    // made.
    if (!m_lockingListener) m_lockingListener = RegisterListener(*this, EventID::LockingTouch, [this](const std::any&) { Lock(); });
}

void ItemChat::OnItemClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(ButtonType::Click);
    if (lockingTouch) return;
    // The flag was tested above, so this tap goes on even though the event sets the flag of the
    // tapped row too.
    PostEvent(*this, EventID::LockingTouch);
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->LogSlecetItemEvents("chat", txtName ? txtName->text : charConversation.name);
    AdGate::HideMrec();
    // The row may be gone when the ad ends, so the callbacks test this reference first.
    platform::Ref<ItemChat> self = SelfRef<ItemChat>();
    if (isLock) {
        AdGate::Rewarded("", [self] {
            if (!self) return;
            self->isLock = false;
            self->ShowLock();
            if (DataUser* user = DataManager::Current<DataUser>()) user->UnlockConversation(self->charConversation);
            self->OpenChat();
        });
        return;
    }
    AdGate::Break("chat_select", [self] {
        if (self) self->OpenChat();
    });
}

void ItemChat::ShowLock() {
    if (platform::GameObject* badge = goLock.Get()) badge->SetActive(isLock);
    if (platform::LocalizedString* line = preview.Get())
        line->SetEntry(std::string(kStringTable), isLock ? "Watch an ad to chat" : "Tap to chat");
}

void ItemChat::OpenChat() { Navigator::Of(engine()).OpenChatSceneWithMessage(charConversation); }

}  // namespace brondel
