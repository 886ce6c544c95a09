/*
 * Runs the last part of the wizard: choosing a border, choosing an envelope, sending and the
 * ending. Page5 and Page6 ask for an ad before each move and do the move in its continuation,
 * where state may have changed since the press. Sending goes through Send and FlyLetterEffect on
 * Page6, then ShowNextScreen brings up Page7, which plays its own flight. FinishSend then leads to
 * the end panel.
 */
#include "ads/AdSlots.h"
#include "framework/EventDispatcher.h"
#include "framework/SceneNames.h"
#include "games/letter/LetterFlow.h"
#include "games/letter/PagesCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

using namespace brondel;
using letter::Pages;

void Page5::OnInit() {
    step = 5;
    PageDefault::OnInit();
    if (nextButton) m_next = nextButton->onClick.AddListener([this] { Forward(); });
    if (backButton) m_backPress = backButton->onClick.AddListener([this] { Back(); });
    if (borderList) {
        // Set before the list's OnInit, so the callback is in place by the time tiles are built.
        borderList->onBorderChosen = [this](const std::string& sprite) {
            if (letter) letter->ChangeBorder(sprite);
        };
        borderList->OnInit();
    }
    ListenSwitchPage([this](int direction) {
        // A swipe counts only once the letter is written and the page has fully faded in.
        if (!Written() || !IsOpaque()) return;
        if (direction > 0) Forward();
        else if (direction < 0) Back();
    });
}

void Page5::FadeOutButton() {
    if (!nextButton) return;
    auto* group = nextButton->gameObject().GetComponent<platform::CanvasGroup>();
    if (!group) return;
    // A fade still running on the group would raise the alpha again after it is set to 0.
    engine().Tweens().Kill(group->Id());
    group->alpha = 0.0f;
}

void Page5::ReloadScene() {
    if (letter) letter->infoInput = letter::CustomInformation{};
}

void Page5::Forward() {
    if (!isShowing || !Written()) return;
    letter::RequestAd(*this, "next", [this] {
        letter::PlaySound(*this, SoundType::CongratStep);
        letter::PlaySound(*this, SoundType::ClickNext);
        Pages().HideScreen<Page5>();
        Pages().ShowScreen<Page6>();
    });
}

void Page5::Back() {
    letter::RequestAd(*this, "back", [this] {
        OnClickBackButton();
        // Tested inside the continuation, since the page may have been left while the request was
        // pending. The click sound has its own check in OnClickBackButton.
        if (!isShowing || !Written()) return;
        // The circles and stamp are cleared here, and the event brings the wish page's faded
        // elements back before Page4 is shown.
        letter->OnClickBack();
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(EventID::ResetOriginAlpha);
        Pages().HideScreen<Page5>();
        Pages().ShowScreen<Page4>();
    });
}

void Page6::OnInit() {
    step = 6;
    PageDefault::OnInit();
    // There is nothing to fill in on this page, so it counts as complete from the start.
    isComplete = true;
    if (envelopeList) envelopeList->SetupButtonData();
    if (sendButton) m_send = sendButton->onClick.AddListener([this] { Send(); });
    if (backButton) m_backPress = backButton->onClick.AddListener([this] { Back(); });
    ListenSwitchPage([this](int direction) {
        // A swipe that ends on the envelope list belongs to the list and must not send the letter.
        if (!IsOpaque() || TouchOnList()) return;
        if (direction < 0) Back();
        else Send();
    });
}

void Page6::OnShow() {
    PageDefault::OnShow();
    seeding = false;
    // FlyLetterEffect switches the envelope off, so a return to this page has to switch it on
    // again.
    if (envelope) envelope->gameObject().SetActive(true);
}

// Looks at finger 0 only, and gives false with no touch, in any phase other than Ended, or when
// nothing is hit. The const_cast is there because engine() is needed from a const method.
bool Page6::TouchOnList() const {
    const platform::Input& input = platform::Input::Of(const_cast<Page6*>(this)->engine());
    if (input.touchCount() == 0) return false;
    const platform::Touch& touch = input.GetTouch(0);
    if (touch.phase != platform::TouchPhase::Ended) return false;
    const auto hits = platform::EventSystem::Of(const_cast<Page6*>(this)->engine()).RaycastAll(touch.position);
    if (hits.empty() || !hits.front().gameObject) return false;
    // The tile's picture or label may be hit first; the tag sits on the tile.
    for (platform::GameObject* object = hits.front().gameObject.Get(); object; object = object->parent())
        if (object->tag() == letter::kScrollListElement) return true;
    return false;
}

void Page6::Send() {
    if (seeding || !isShowing) return;
    letter::RequestAd(*this, "next", [this] {
        // Tested a second time because two presses can both pass the first check while their
        // requests are pending; the first continuation to run wins.
        if (seeding) return;
        seeding = true;
        FlyLetterEffect();
    });
}

void Page6::FlyLetterEffect() {
    platform::CanvasGroup* group = pageLetterCanvasGroup.Get();
    // Shared by both paths below. It captures a Ref rather than this, as the fade may complete
    // after the page is gone.
    auto fly = [self = SelfRef<Page6>()] {
        if (!self) return;
        // The sealed copy lies on the chosen envelope: it is the one that leaves.
        if (self->envelope) self->envelope->gameObject().SetActive(false);
        if (self->flyLetterAnim) self->flyLetterAnim->PlayAnim();
        letter::PlaySound(*self, SoundType::FLyLetter);
    };
    if (!group) {
        fly();
        return;
    }
    // The flight waits for this fade of 1 s, so the envelope underneath is not switched off before
    // the sealed copy covers it.
    platform::FadeTo(engine().Tweens(), *group, 1.0f, 1.0)->OnComplete(fly);
}

void Page6::ShowNextScreen() {
    Pages().ShowScreen<Page7>();
    Pages().HideScreen<Page6>();
}

void Page6::Back() {
    if (seeding) return;
    letter::RequestAd(*this, "back", [this] {
        // A send may have started between the press and this point, and the flight must not lose
        // its page.
        if (seeding || !isShowing) return;
        Pages().HideScreen<Page6>();
        Pages().ShowScreen<Page5>();
    });
}

void Page7::OnInit() {
    ScreenBase::OnInit();
    if (homeButton) m_home = homeButton->onClick.AddListener([this] { GoHome(); });
}

void Page7::OnShow() {
    ScreenBase::OnShow();
    if (!flyLetterAnim) return;
    flyLetterAnim->PlayAnim();
    // The bell rings one second before the flight ends: a flight of 5 s gives a delay of 4 s,
    // while one of 0.5 s is held at 0 instead of going negative.
    OnSendMail(static_cast<float>(std::max(0.0, flyLetterAnim->GetDuration() - 1.0)));
}

void Page7::OnSendMail(float delay) {
    engine().Tweens().DelayedCall(SelfRef(), delay, [this] { letter::PlaySound(*this, SoundType::Bell); });
}

// Counted from the call: the letter is gone at 0.6 s, the background, ad and panel come at 2.0 s,
// and the particles play at 2.5 s, when the panel has reached full size.
void Page7::FinishSend() {
    letter::PlaySound(*this, SoundType::CongratFinish);
    // At the end of its road the letter fades into the sky instead of hanging there.
    if (flyLetterAnim)
        if (auto* picture = flyLetterAnim->gameObject().GetComponent<platform::Image>())
            platform::FadeTo(engine().Tweens(), *picture, 0.0f, kVanishTime);
    engine().Tweens().DelayedCall(SelfRef(), kEndDelay, [this] {
        if (endgameBG) endgameBG->SetActive(true);
        AdGate::ShowMrec(MrecSpot::Bottom);
        if (platform::RectTransform* panel = endgamePanel.Get()) {
            // Hidden until now: its button is not a target while the letter is still in the sky.
            panel->gameObject().SetActive(true);
            platform::ScaleTo(engine().Tweens(), *panel, 1.0f, 0.5)->OnComplete([self = SelfRef<Page7>()] {
                if (self && self->congratFx) self->congratFx->Play();
            });
        }
    });
}

bool Page7::OnBack() {
    if (!isShowing) return false;
    GoHome();
    return true;
}

// Music and the banner are stopped before the request, so neither goes on while the user waits for
// the scene to load.
void Page7::GoHome() {
    letter::PauseMusic();
    AdGate::HideMrec();
    letter::RequestAd(*this, "back_home", [this] { letter::LoadScene(*this, SceneName::Game); });
}
