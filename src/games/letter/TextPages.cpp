/*
 * Runs the pages where the user types a name, an age and a wish. TextPage wires the field, the
 * counter and the buttons, and each change of the text goes through CheckText, which sets
 * isComplete. A forward move asks for an ad, shows the notification if the field is empty, stores
 * the answer in Page5's letter and then swaps pages. Page4 differs: it waits for a fade and starts
 * the writing before Page5 appears.
 */
#include "framework/EventDispatcher.h"
#include "framework/SceneNames.h"
#include "games/letter/LetterFlow.h"
#include "games/letter/PagesCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/device/DeviceBridge.h"

using namespace brondel;
using letter::Pages;

void TextPage::OnInit() {
    PageDefault::OnInit();
    isComplete = false;
    if (nextButton) {
        nextButton->interactable = false;
        m_next = nextButton->onClick.AddListener([this] { Forward(); });
    }
    if (backButton) m_backPress = backButton->onClick.AddListener([this] { Back(); });
    if (inputField) {
        // The field and the counter take the same limit, so the counter cannot promise more
        // characters than the field accepts.
        inputField->SetCharacterLimit(Limit());
        m_changed = inputField->onValueChanged.AddListener([this](const std::string&) {
            // Both are checked on each change, as CheckText takes them by reference; the counter
            // may be null.
            if (inputField && nextButton) CheckText(*inputField, limitCharacter.Get(), *nextButton);
        });
    }
    if (limitCharacter) {
        limitCharacter->limit = Limit();
        limitCharacter->SetLimit();
    }
    ListenSwitchPage([this](int direction) { OnSwitchPage(direction); });
}

void TextPage::OnSwitchPage(int direction) {
    // Keeps a swipe made during a fade from moving two pages on.
    if (!IsOpaque()) return;
    if (direction > 0) Forward();
    else if (direction < 0) Back();
}

void TextPage::OnShow() {
    PageDefault::OnShow();
    if (platform::DeviceBridge* device = engine().services().device) device->SetHideKeyboardInput(true);
    if (inputField) inputField->ActivateInputField();
}

void TextPage::ReloadScene() {
    if (inputField) inputField->SetText("");
}

void Page1::OnInit() {
    // Set before the base call, so the page already knows its number during the shared setup.
    step = 1;
    TextPage::OnInit();
    // The first page lies under the cover from the start: it is shown without the keyboard
    // and the focus that TextPage::OnShow gives a page the user opens.
    ScreenBase::OnShow();  // NOLINT(bugprone-parent-virtual-call)
}

void Page1::OnSwitchPage(int direction) {
    // Tests isShowing instead of opacity, and leaves out the backward direction, which would load
    // another scene.
    if (direction > 0 && isShowing) Forward();
}

void Page1::Forward() {
    letter::RequestAd(*this, "next", [this] {
        OnClickNextButton(kNotification);
        // Copied before the completeness test, so an emptied field also overwrites the name stored
        // earlier.
        if (Page5* page = Pages().GetScreen<Page5>(); page && page->letter && inputField) page->letter->infoInput.name = inputField->text();
        // An ad may have delayed this point, so isShowing is checked again; a second pending press
        // then finds the page hidden and moves nothing.
        if (isComplete && isShowing) {
            letter::PlaySound(*this, SoundType::CongratStep);
            Pages().ShowScreen<Page2>();
            Pages().HideScreen<Page1>();
        }
    });
}

void Page1::Back() {
    letter::RequestAd(*this, "back", [this] {
        OnClickBackButton();
        letter::PauseMusic();
        // There is no page before this one, so going back leaves the wizard for the game scene.
        letter::LoadScene(*this, SceneName::Game);
    });
}

void Page2::OnInit() {
    step = 2;
    TextPage::OnInit();
    // An age has no sign: the letter would otherwise read "I am -5 years old".
    if (inputField) inputField->SetContentType(platform::InputContentType::Digits);
}

void Page2::Forward() {
    // This page's forward move asks at the "back" placement.
    letter::RequestAd(*this, "back", [this] {
        OnClickNextButton(kNotification);
        if (Page5* page = Pages().GetScreen<Page5>(); page && page->letter && inputField) page->letter->infoInput.age = inputField->text();
        if (isComplete && isShowing) {
            letter::PlaySound(*this, SoundType::CongratStep);
            Pages().HideScreen<Page2>();
            Pages().ShowScreen<Page3>();
        }
    });
}

void Page2::Back() {
    letter::RequestAd(*this, "back", [this] {
        OnClickBackButton();
        if (!isShowing) return;
        Pages().HideScreen<Page2>();
        Pages().ShowScreen<Page1>();
    });
}

void Page4::OnInit() {
    step = 4;
    TextPage::OnInit();
}

void Page4::OnShow() {
    TextPage::OnShow();
    // Usable even when empty: pressing it then explains what is missing.
    if (nextButton) nextButton->interactable = true;
    letterWriting = false;
}

void Page4::Forward() {
    letter::RequestAd(*this, "next", [this] {
        OnClickNextButton(kNotification);
        // m_handOver is set during the wait of one second, so a second press cannot queue another
        // hand-over.
        if (!isComplete || !isShowing || m_handOver) return;
        if (Page5* page = Pages().GetScreen<Page5>(); page && page->letter && inputField) page->letter->infoInput.wish = inputField->text();
        if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(EventID::FadeOutUI);
        // Page4 stays up while its elements fade; only then do the pages change.
        m_handOver = engine().Tweens().DelayedCall(SelfRef(), kHandOver, [this] {
            // Cleared first, otherwise Forward and Back would stay blocked when the user returns
            // to this page.
            m_handOver.Reset();
            Pages().HideScreen<Page4>();
            Page5* page = Pages().GetScreen<Page5>();
            if (!letterWriting) {
                letterWriting = true;
                // Needs the wish stored above, because WriteDownLetter reads infoInput as soon as
                // it is called.
                if (page && page->letter) page->letter->WriteDownLetter();
            }
            if (page) page->FadeOutButton();
            Pages().ShowScreen<Page5>();
        });
    });
}

void Page4::Back() {
    letter::RequestAd(*this, "back", [this] {
        OnClickBackButton();
        // Once the hand-over has begun, going back is refused; otherwise the waiting call would
        // still bring up Page5 over Page3.
        if (!isShowing || m_handOver) return;
        letter::PlaySound(*this, SoundType::CongratStep);
        Pages().HideScreen<Page4>();
        Pages().ShowScreen<Page3>();
    });
}
