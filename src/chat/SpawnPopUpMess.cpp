/*
 * Shows one incoming-message card at a time, in two stages: Init draws a random unlocked
 * conversation and teaser line, and Open displays what was drawn. Open does nothing until Init has
 * succeeded, so Init has to run first. Once shown, the card slides and fades in, then leaves by
 * its timer, by Update when the top edge is taken, or by an accepted tap that leads into the chat.
 * The flags m_ready and m_shown carry the state between these steps.
 */
#include "chat/SpawnPopUpMess.h"

#include "ads/AdSlots.h"
#include "chat/ChatRandom.h"
#include "chat/ChatUI.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "media/FlashManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/net/Reachability.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/UiTweens.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
const CharAsset* Conversations(platform::Engine& engine) { return CatalogueOf<CharAsset>(engine); }
}  // namespace

void SpawnPopUpMess::Start() {
    // Transparent and letting touches through until Open, so the waiting card cannot catch taps
    // meant for the screen beneath.
    if (platform::CanvasGroup* group = Group.Get()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
    }
    if (acceptButton) {
        platform::Ref<SpawnPopUpMess> self = SelfRef<SpawnPopUpMess>();
        acceptButton->SetAction([self] {
            if (self) self->OpenChat();
        });
    }
    // A table already assigned wins; the content library's shared one only fills the gap.
    if (!popUpMess) popUpMess = engine().State<ContentLibrary>().popUpMessages;
    UIBase::Start();
}

void SpawnPopUpMess::Init() {
    // Cleared first, so each early return below keeps the card shut, even if an earlier draw had
    // succeeded.
    m_ready = false;
    const CharAsset* catalogue = Conversations(engine());
    DataUser* user = DataManager::Current<DataUser>();
    if (!catalogue || !user || !popUpMess || popUpMess->Data.empty()) {
        Log().Error("[SpawnPopUpMess] no conversations or no teaser lines; no popup");
        return;
    }
    // Drawn among the unlocked conversations themselves, so the draw always ends.
    std::vector<const CharConversation*> unlocked;
    for (const CharConversation& conversation : catalogue->dataList)
        if (user->IsConversationUnlock(conversation.index)) unlocked.push_back(&conversation);
    if (unlocked.empty()) {
        Log().Info("[SpawnPopUpMess] no unlocked conversation yet; no popup");
        return;
    }
    ChatRandom& random = ChatRandom::Of(engine());
    // Both lists were checked for being non-empty above, because the drawn number is used directly
    // as an index: three unlocked conversations need 0, 1 or 2.
    const CharConversation& drawn = *unlocked[static_cast<size_t>(random.Below(static_cast<int>(unlocked.size())))];
    index = drawn.index;
    currentString = popUpMess->Data[static_cast<size_t>(random.Below(static_cast<int>(popUpMess->Data.size())))].Message;
    charConversation = drawn;
    // The chat screen receives the line at the draw, before anyone accepts the card; OpenChat
    // hands the same member to the Navigator later.
    if (ChatUI* chat = SceneInstance<ChatUI>::Find(engine())) chat->firstMessContent = currentString;
    if (platform::Text* label = textMess.Get()) {
        // The message is a string-table key, so the label shows it through a LocalizedString. The
        // binding is added once and reused by later draws, and its entry is set before the refresh
        // so the refresh works on the new key.
        auto* binding = label->gameObject().GetComponent<platform::LocalizedString>();
        if (!binding) binding = &label->gameObject().AddComponent<platform::LocalizedString>();
        binding->target = label->SelfRef<platform::Text>();
        binding->SetEntry("Tavrel", currentString);
        binding->RefreshString();
    }
    if (!drawn.avatar.path.empty()) {
        if (platform::Image* picture = avatar.Get()) picture->sprite = drawn.avatar.path;
    } else {
        Log().Warning("[SpawnPopUpMess] conversation {} has no avatar; the previous picture stays", drawn.index);
    }
    m_ready = true;
}

bool SpawnPopUpMess::TopEdgeFree() const {
    // A service that is not there counts as no obstacle: without reachability the device is taken
    // as online, without a device bridge no banner is assumed.
    const platform::Services& services = engine().services();
    const bool offline = services.reachability && services.reachability->Status() == platform::NetworkReachability::NotReachable;
    const bool systemBanner = services.device && services.device->notificationBannerVisible();
    return !offline && !systemBanner;
}

void SpawnPopUpMess::Update() {
    if (m_shown && !TopEdgeFree()) {
        Log().Info("[SpawnPopUpMess] the top of the screen is taken; the card goes");
        Close();
    }
}

void SpawnPopUpMess::Open() {
    if (!m_ready) return;
    if (!TopEdgeFree()) {
        Log().Info("[SpawnPopUpMess] the top of the screen is taken; the card waits for its next turn");
        return;
    }
    m_shown = true;
    if (FlashManager* flash = FlashManager::Instance()) flash->FlashMessage();
    gameObject().SetAsLastSibling();
    platform::CanvasGroup* group = Group.Get();
    if (!group) return;
    // A fade or close timer left from the previous showing would otherwise act on this one, for
    // instance closing the card early.
    engine().Tweens().Kill(group->Id());
    if (m_autoClose) m_autoClose->Kill();
    group->blocksRaycasts = true;
    group->interactable = true;
    if (platform::RectTransform* slide = card.Get()) {
        // The resting place is read only on the first opening, while the card still lies there.
        // With a home y of -100 the slide runs from 160 to -100; reading it again in mid-slide,
        // say at 30, would make 30 the new home.
        if (!m_cardPlaced) {
            m_cardHome = slide->anchoredPosition;
            m_cardPlaced = true;
        }
        engine().Tweens().Kill(slide->Id());
        slide->anchoredPosition = m_cardHome + platform::Vector2{0, kSlideDistance};
        platform::AnchorMoveTo(engine().Tweens(), *slide, m_cardHome, activeTime);
    }
    platform::Ref<SpawnPopUpMess> self = SelfRef<SpawnPopUpMess>();
    // The close timer starts only when the fade ends, so a fade of 0.5 s gives 2.5 s from opening
    // to closing.
    platform::FadeTo(engine().Tweens(), *group, 1.0f, activeTime)->OnComplete([self] {
        if (self) self->AutoClose();
    });
}

void SpawnPopUpMess::AutoClose() {
    platform::Ref<SpawnPopUpMess> self = SelfRef<SpawnPopUpMess>();
    m_autoClose = engine().Tweens().DelayedCall(self, kAutoCloseDelay, [self] {
        if (self) self->Close();
    });
}

void SpawnPopUpMess::Close() {
    // Dropped at once, so Update does not call Close again on every frame while the top edge stays
    // taken.
    m_shown = false;
    if (m_autoClose) m_autoClose->Kill();
    UIBase::Close();
    if (platform::CanvasGroup* group = Group.Get()) group->interactable = false;
}

void SpawnPopUpMess::OpenChat() {
    AdGate::HideMrec();
    platform::Ref<SpawnPopUpMess> self = SelfRef<SpawnPopUpMess>();
    // The gate decides when this runs, so the card may be gone by then; the reference is tested
    // before use.
    auto open = [self] {
        if (!self) return;
        Navigator::Of(self->engine()).OpenChatFromPopUp(self->currentString, self->charConversation);
        self->Close();
    };
    AdGate::Break("message_click", open);
}

}  // namespace brondel
