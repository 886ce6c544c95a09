/*
 * Runs the chat screen: it loads a conversation into the message list and the question board,
 * passes typed text on, and handles leaving, resetting and calling. The flag firstMessage ties the
 * openings together: it decides whether Open and OpenFromMessage place a first message, and
 * LeaveChat raises it again. Leaving, resetting and calling put their main work in the callback
 * given to the ad break, and the callbacks that touch this screen first check that it still
 * exists.
 */
#include "chat/ChatUI.h"

#include "ads/AdSlots.h"
#include "ads/AnalyticsManager.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "framework/EventDispatcherExtension.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {
void Interstitial(const std::string& placement, std::function<void()> done) { AdGate::Break(placement, std::move(done)); }

void HideMRECs() { AdGate::HideMrec(); }

// Skips a button the scene does not have. The action holds a reference to the screen and tests it
// at the moment of the tap, so a tap that comes after the screen is gone does nothing.
template <typename F>
void Wire(const platform::Ref<ButtonBase>& button, const platform::Ref<ChatUI>& self, F action) {
    if (!button) return;
    button->SetAction([self, action] {
        if (self) action(*self);
    });
}
}  // namespace

void ChatUI::AddEvent() {
    platform::Ref<ChatUI> self = SelfRef<ChatUI>();
    Wire(send, self, [](ChatUI& chatUI) { chatUI.SendMessage(); });
    Wire(back, self, [](ChatUI& chatUI) { chatUI.OnBackClick(); });
    Wire(btnCall, self, [](ChatUI& chatUI) { chatUI.OpenRequestScene(); });
    Wire(btnVideo, self, [](ChatUI& chatUI) { chatUI.OpenCallScene(); });
    Wire(btnSettings, self, [](ChatUI& chatUI) { Navigator::Of(chatUI.engine()).OpenSettings(); });
    Wire(btnReset, self, [](ChatUI& chatUI) { chatUI.ResetChat(); });
    if (zoomImage)
        if (auto* closer = zoomImage->GetComponent<ButtonBase>())
            closer->SetAction([self] {
                if (self) self->CloseZoomImage();
            });
    if (btnReset) btnReset->gameObject().SetActive(false);
    // The stored callback doubles as the mark that the listener is registered; a second run of
    // AddEvent must not add another, or one event would send twice.
    if (!m_sendListener) m_sendListener = RegisterListener(*this, EventID::SendMessage, [this](const std::any&) { SendMessage(); });
}

void ChatUI::Open() {
    UIBase::Open();
    if (firstMessage) {
        firstMessage = false;
        SetData(firstMessContent);
    }
    if (ChatView* view = chat.Get()) {
        view->ChatScrollControl(true);
        // A board whose questions were all asked stays closed: the reset button stands there.
        if (!question || question->VisibleCount() > 0) view->ShowChatBoard(true);
    }
    HideMRECs();
}

// Places a greeting whatever firstMessage says, unlike OpenFromMessage. The view gets the
// conversation before SetData runs, because SetData takes the board's questions from the view.
void ChatUI::OpenWithMessage(const CharConversation& conversation) {
    UIBase::Open();
    if (ChatView* view = chat.Get()) view->SetConversationContent(conversation);
    SetDataUI(conversation);
    // The greeting is placed here; a later plain opening (back from a call) must not place
    // a second one and a second set of questions.
    firstMessage = false;
    SetData("");
}

void ChatUI::OpenFromMessage(const std::string& content, const CharConversation& conversation) {
    if (ChatView* view = chat.Get()) view->SetConversationContent(conversation);
    SetDataUI(conversation);
    if (firstMessage) {
        firstMessage = false;
        SetData(content);
    }
    // The base opening: to the front, a 0.3 s fade, then taps and the previous screen closed.
    UIBase::Open();
}

void ChatUI::SetDataUI(const CharConversation& conversation) {
    if (platform::Image* picture = avatar.Get()) picture->sprite = conversation.avatar.path;
    if (platform::Text* name = characterName.Get()) name->text = conversation.name;
    charConversation = conversation;
}

// Non-empty content appears at once and without a sound; empty content means the standard
// greeting, after half a second and with a sound. The board is handed an empty Question when the
// view has none.
void ChatUI::SetData(const std::string& content) {
    ChatView* view = chat.Get();
    if (QuestionView* picker = question.Get()) picker->SetData(view && view->question ? *view->question : Question{});
    if (!view) return;
    view->ShowChatBoard(true);
    if (!content.empty()) {
        view->Send(content, true, false);
        return;
    }
    // The delayed greeting belongs to the message list, not to this screen, so
    // ChatView::CancelPending drops it too: a message sent within that half second, or leaving the
    // chat, takes its place.
    platform::Ref<ChatView> target = view->SelfRef<ChatView>();
    engine().Tweens().DelayedCall(target, kGreetingDelay, [target] {
        if (target) target->Send(kGreeting, true, true);
    });
}

void ChatUI::SendMessage() {
    platform::InputField* field = message.Get();
    if (!field || field->text().empty()) return;
    const std::string text = field->text();
    if (ChatView* view = chat.Get()) view->Recive(text, false);
    field->Clear();
    // Put the scrolled text of the field back at its start.
    if (platform::RectTransform* viewport = field->textViewport.Get()) {
        platform::GameObject& area = viewport->gameObject();
        if (area.childCount() > 0) platform::RectOf(area.GetChild(0)).anchoredPosition = {};
    }
    if (platform::Text* label = field->textComponent.Get()) platform::RectOf(label->gameObject()).anchoredPosition = {};
}

void ChatUI::Update() {
    platform::InputField* field = message.Get();
    // The key counts only while the screen accepts taps, so a chat that is fading or closed does
    // not send.
    if (!field || !Group || !Group->blocksRaycasts) return;
    // Return in the text field sends, as the send button does.
    if (platform::Input::Of(engine()).GetKeyDown(platform::KeyCode::Return) && !field->text().empty()) SendMessage();
}

void ChatUI::ImageButtonOnClick(const std::string& sprite) {
    platform::GameObject* viewer = zoomImage.Get();
    if (!viewer) return;
    if (viewer->childCount() > 0)
        if (auto* image = viewer->GetChild(0).GetComponent<platform::Image>()) image->sprite = sprite;
    // Last among its siblings means drawn over them, so the picture covers the rest of the chat.
    viewer->SetAsLastSibling();
    viewer->SetActive(true);
}

void ChatUI::CloseZoomImage() {
    if (platform::GameObject* viewer = zoomImage.Get()) viewer->SetActive(false);
}

// The clean-up shared by both ways out. Raising firstMessage lets the next opening place its first
// message again.
void ChatUI::LeaveChat() {
    firstMessage = true;
    if (platform::InputField* field = message.Get()) {
        field->DeactivateInputField();
        field->Clear();
    }
    Navigator::Of(engine()).SetOpenFromChatScene(false);
    if (ChatView* view = chat.Get()) view->ClearAllMess();
    // A pending offer would otherwise bring the reset button up after the chat has been left.
    if (m_resetOffer) m_resetOffer->Kill();
    if (btnReset) btnReset->gameObject().SetActive(false);
    CloseZoomImage();
}

// The on-screen button leads to the character list and brings the bottom banner and navigation
// back, while PhysicalBack hides the banner and follows the base class's way back.
void ChatUI::OnBackClick() {
    AdGate::ShowMrec(MrecSpot::Bottom);
    if (QuestionView* picker = question.Get()) picker->ClearAllQuestion();
    platform::Ref<ChatUI> self = SelfRef<ChatUI>();
    Interstitial("chat_back", [self] {
        if (!self) return;
        Navigator& navigator = Navigator::Of(self->engine());
        navigator.SetModeGame(ModeOfGame::ChatSelectMode);
        self->LeaveChat();
        // Besides taps, this stops Update from sending on Return while the next screen opens.
        if (platform::CanvasGroup* group = self->Group.Get()) group->blocksRaycasts = false;
        navigator.OpenChatSelectScene();
        PostEvent(*self, EventID::ShowBottmNav);
    });
}

void ChatUI::PhysicalBack() {
    // The back key first closes the picture viewer, as a phone's back does with a viewer.
    if (zoomImage && zoomImage->activeSelf()) {
        CloseZoomImage();
        return;
    }
    HideMRECs();
    platform::Ref<ChatUI> self = SelfRef<ChatUI>();
    Interstitial("chat_back", [self] {
        if (!self) return;
        Navigator::Of(self->engine()).SetModeGame(ModeOfGame::NormalMode);
        self->LeaveChat();
        if (QuestionView* picker = self->question.Get()) picker->ClearAllQuestion();
        // The call names the base class on purpose: a plain PhysicalBack() would enter this
        // override again and ask for another ad break.
        self->UIBase::PhysicalBack();
    });
}

// Empties the list but stays in the same conversation: firstMessage is left alone and no greeting
// is placed, so the user starts from the question board. The event is logged before the ad break,
// so it does not depend on the callback running.
void ChatUI::ResetChat() {
    if (AnalyticsManager* analytics = AnalyticsManager::instance())
        analytics->LogResetChatEvent(characterName ? characterName->text : charConversation.name);
    HideMRECs();
    platform::Ref<ChatUI> self = SelfRef<ChatUI>();
    Interstitial("reset", [self] {
        if (!self) return;
        if (QuestionView* picker = self->question.Get()) picker->SetActiveButton();
        if (ChatView* view = self->chat.Get()) {
            view->ShowChatBoard(true);
            view->ClearAllMess();
            view->ChatScrollControl(true);
        }
        if (self->btnReset) self->btnReset->gameObject().SetActive(false);
    });
}

// A new offer replaces the pending one, so the last call sets the time: offers of 5 seconds made
// at second 0 and at second 3 show the button once, at second 8.
void ChatUI::OfferResetLater(double delay) {
    if (m_resetOffer) m_resetOffer->Kill();
    platform::Ref<ChatUI> self = SelfRef<ChatUI>();
    m_resetOffer = engine().Tweens().DelayedCall(self, delay, [self] {
        if (self && self->btnReset) self->btnReset->gameObject().SetActive(true);
    });
}

void ChatUI::OpenCallScene() {
    // The index and the engine are copied out so that the callback needs nothing from this screen,
    // which may be gone when the ad break ends.
    const int index = charConversation.index;
    platform::Engine* engine = &this->engine();
    Interstitial("call_santa", [engine, index] { Navigator::Of(*engine).Ring(RingRequest::Picked(index)); });
}

void ChatUI::OpenRequestScene() {
    platform::Engine* engine = &this->engine();
    Interstitial("request_call", [engine] { Navigator::Of(*engine).OpenRequestFor(0); });
}

}  // namespace brondel
