/*
 * Runs the letter wizard's start screen and its naughty-or-nice step. Showing Home resets Page1 to
 * Page5, so each pass through the wizard begins afresh. Page3 holds its next button back until a
 * choice is made, and the choice is written to the letter held by Page5. Moves between pages hide
 * the current one before showing the neighbour.
 */
#include "framework/EventDispatcher.h"
#include "framework/SceneNames.h"
#include "games/letter/LetterFlow.h"
#include "games/letter/PagesCommon.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

using namespace brondel;
using letter::Pages;

void Home::OnInit() {
    ScreenBase::OnInit();
    // Runs the show step once during set-up as well, which also resets those pages that already
    // exist.
    OnShow();
    if (button)
        m_start = button->onClick.AddListener([this] {
            letter::PlaySound(*this, SoundType::ClickNext);
            Pages().HideScreen<Home>();
            Pages().ShowScreen<Page1>();
        });
    if (backButton) m_back = backButton->onClick.AddListener([this] { Back(); });
}

void Home::OnShow() {
    ScreenBase::OnShow();
    if (textAnimation) textAnimation->Restart();
    if (auto* page = Pages().GetScreen<Page1>()) page->ReloadScene();
    if (auto* page = Pages().GetScreen<Page2>()) page->ReloadScene();
    if (auto* page = Pages().GetScreen<Page3>()) page->ReloadScene();
    if (auto* page = Pages().GetScreen<Page4>()) page->ReloadScene();
    if (auto* page = Pages().GetScreen<Page5>()) page->ReloadScene();
}

// Returns false without acting when Home is not the screen showing, and true once it has handled
// the key.
bool Home::OnBack() {
    if (!isShowing) return false;
    Back();
    return true;
}

void Home::Back() {
    // The app's home is the hub of the call scene.
    letter::LoadScene(*this, SceneName::ShowVideo);
    letter::PlaySound(*this, SoundType::ClickBack);
}

void Page3::OnInit() {
    step = 3;
    PageDefault::OnInit();
    isComplete = false;
    if (nextButton) {
        nextButton->interactable = false;
        m_next = nextButton->onClick.AddListener([this] { Forward(); });
    }
    if (backButton) m_backPress = backButton->onClick.AddListener([this] { Back(); });
    if (naughtyBtn && naughtyBtn->button) m_naughty = naughtyBtn->button->onClick.AddListener([this] { Choose(true); });
    if (niceBtn && niceBtn->button) m_nice = niceBtn->button->onClick.AddListener([this] { Choose(false); });
    // The choice goes straight into the letter's answers.
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()})
        if (choice)
            choice->onChosen = [](bool isNaughty) {
                // Page5 is looked up when the choice is made, not when the handler is set; without
                // the page or its letter the answer is not stored.
                if (Page5* page = Pages().GetScreen<Page5>(); page && page->letter) page->letter->infoInput.naughty = isNaughty;
            };
    // A positive direction goes forward, a negative one back, and 0 does nothing. Switches are
    // ignored while this page is not opaque.
    ListenSwitchPage([this](int direction) {
        if (!IsOpaque()) return;
        if (direction > 0) Forward();
        else if (direction < 0) Back();
    });
}

// Clears the other button before selecting this one, so the two are not both marked. A second
// choice simply replaces the first.
void Page3::Choose(bool naughty) {
    SwitchButton* chosen = (naughty ? naughtyBtn : niceBtn).Get();
    SwitchButton* other = (naughty ? niceBtn : naughtyBtn).Get();
    if (other) other->OnDeselect();
    if (chosen) chosen->OnSelect(naughty);
    isComplete = true;
    if (nextButton) {
        nextButton->interactable = true;
        PlayAppear(*nextButton);
    }
}

void Page3::OnShow() {
    PageDefault::OnShow();
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()})
        if (choice) {
            choice->gameObject().SetActive(true);
            choice->OnDeselect();
        }
}

void Page3::OnHide() {
    PageDefault::OnHide();
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()})
        if (choice) choice->gameObject().SetActive(false);
}

// Goes further than OnShow: it also takes back isComplete and disables the next button, so a new
// choice is needed.
void Page3::ReloadScene() {
    for (SwitchButton* choice : {naughtyBtn.Get(), niceBtn.Get()})
        if (choice) choice->OnDeselect();
    isComplete = false;
    if (nextButton) nextButton->interactable = false;
}

void Page3::Forward() {
    letter::RequestAd(*this, "next", [this] {
        OnClickNextButton(kNotification);
        // Checked inside the callback, because the page may have been left by the time it runs. A
        // page switch gets here without the next button, so isComplete has to be tested as well.
        if (!isComplete || !isShowing) return;
        letter::PlaySound(*this, SoundType::CongratStep);
        Pages().HideScreen<Page3>();
        Pages().ShowScreen<Page4>();
    });
}

// Needs no choice to have been made, only that the page is still showing when the callback runs.
void Page3::Back() {
    letter::RequestAd(*this, "back", [this] {
        OnClickBackButton();
        if (!isShowing) return;
        Pages().HideScreen<Page3>();
        Pages().ShowScreen<Page2>();
    });
}
