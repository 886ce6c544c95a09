/*
 * Declares the screens of the letter wizard and the state each keeps between presses. The text
 * pages copy their answers into the letter owned by Page5, which writes them out; Page6 sends it
 * off and Page7 shows the flight and the ending. Next and back presses and swipes meet in the same
 * Forward, Send and Back methods, so a guard placed there covers each way of moving. Flags such as
 * letterWriting and seeding, and the handle m_handOver, stop a step from running twice.
 */
#pragma once

#include "chat/LimitCharacter.h"
#include "games/letter/FlyLetterAnim.h"
#include "games/letter/Letter.h"
#include "games/letter/LetterChoices.h"
#include "games/letter/PageDefault.h"
#include "platform/core/Subscription.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/TweenAnimation.h"
#include "ui/controls/SwitchButton.h"

// The letter wizard's pages, in the order a user meets them.

// The cover.
class Home : public brondel::ScreenBase {
    DECLARE_COMPONENT("Home")
public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::TweenPlayer> textAnimation;

    void OnInit() override;
    void OnShow() override;
    bool OnBack() override;

private:
    void Back();
    platform::Subscription m_start, m_back;
};

// What Page1, Page2 and Page4 share: a field with a counter and a next button that is
// usable once the field holds something.
class TextPage : public PageDefault {
public:
    platform::Ref<platform::Button> nextButton;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::InputField> inputField;
    platform::Ref<brondel::LimitCharacter> limitCharacter;

    void OnInit() override;
    void OnShow() override;
    void ReloadScene();
    // Reached from both the next button and a forward swipe, so an implementation must check for
    // itself whether the page may be left.
    virtual void Forward() = 0;

protected:
    // Ignores swipes until the page is fully opaque; Page1 replaces this rule with its own.
    virtual void OnSwitchPage(int direction);
    // Read during OnInit for both the field and the counter, which keeps the two in agreement.
    // Changing the number afterwards does not reach them.
    virtual int Limit() const = 0;
    virtual const char* Notification() const = 0;

private:
    platform::Subscription m_next, m_backPress, m_changed;
};

class Page1 : public TextPage {
    DECLARE_COMPONENT("Page1")
public:
    static constexpr const char* kNotification = "Mr.Santa want to known your name";
    int characterLimit = 30;

    void OnInit() override;
    void Forward() override;

protected:
    void Back() override;
    // Takes forward swipes only, so a swipe cannot leave the wizard from its first page.
    void OnSwitchPage(int direction) override;
    int Limit() const override { return characterLimit; }
    const char* Notification() const override { return kNotification; }
};

class Page2 : public TextPage {
    DECLARE_COMPONENT("Page2")
public:
    static constexpr const char* kNotification = "Write down your age";
    // Two digits, so the highest age that fits is 99.
    int numberOfCharacterLimited = 2;

    void OnInit() override;
    void Forward() override;

protected:
    void Back() override;
    int Limit() const override { return numberOfCharacterLimited; }
    const char* Notification() const override { return kNotification; }
};

// Asks for a choice between two switches instead of text, so it derives from PageDefault directly
// and brings its own buttons.
class Page3 : public PageDefault {
    DECLARE_COMPONENT("Page3")
public:
    static constexpr const char* kNotification = "Let Mr.Santa known about you";
    platform::Ref<platform::Button> nextButton, backButton;
    platform::Ref<brondel::SwitchButton> naughtyBtn, niceBtn;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void ReloadScene();
    void Forward();
    void Choose(bool naughty);

protected:
    void Back() override;

private:
    platform::Subscription m_next, m_backPress, m_naughty, m_nice;
};

class Page4 : public TextPage {
    DECLARE_COMPONENT("Page4")
public:
    static constexpr const char* kNotification = "Let Santa known your wish";
    // Wait between the FadeOutUI event and the change to Page5, which gives the page's elements
    // time to fade.
    static constexpr double kHandOver = 1.0;
    int numberOfCharacterLimited = 80;
    // Cleared each time the page is shown and set when the letter starts writing, so one visit
    // starts the writing at most once.
    bool letterWriting = false;

    void OnInit() override;
    void OnShow() override;
    void Forward() override;

protected:
    void Back() override;
    int Limit() const override { return numberOfCharacterLimited; }
    const char* Notification() const override { return kNotification; }

private:
    // Set while the hand-over is waiting; both Forward and Back do nothing further during that
    // time.
    platform::TweenHandle m_handOver;
};

class Page5 : public PageDefault {
    DECLARE_COMPONENT("Page5")
public:
    platform::Ref<brondel::letter::Letter> letter;
    platform::Ref<platform::Button> backButton;
    platform::Ref<brondel::letter::BorderList> borderList;
    platform::Ref<platform::Button> nextButton;

    void OnInit() override;
    // Called by Page4 just before this page is shown, so that the next button starts out
    // invisible.
    void FadeOutButton();
    // Puts every answer back to its default, but does not touch what is already written on the
    // letter.
    void ReloadScene();
    void Forward();

protected:
    void Back() override;

private:
    // Both ways off the page depend on this, so the user cannot leave while the letter is
    // unfinished.
    bool Written() const { return letter && letter->IsWritten(); }
    platform::Subscription m_next, m_backPress;
};

class Page6 : public PageDefault {
    DECLARE_COMPONENT("Page6")
public:
    platform::Ref<brondel::letter::Envelop> envelope;
    platform::Ref<platform::Button> sendButton, backButton;
    platform::Ref<brondel::letter::EnvelopeList> envelopeList;
    platform::Ref<brondel::letter::FlyLetterAnim> flyLetterAnim;
    // Faded to full opacity before the flight starts; without it the flight starts at once.
    platform::Ref<platform::CanvasGroup> pageLetterCanvasGroup;
    // True from the accepted send until the page is shown again. It blocks a second send as well
    // as going back during the flight.
    bool seeding = false;

    void OnInit() override;
    void OnShow() override;
    void Send();
    // Send only starts the flight; the change to Page7 happens here.
    void ShowNextScreen();
    void FlyLetterEffect();
    // The touch that just ended lies on a tile of the envelope list.
    bool TouchOnList() const;

protected:
    void Back() override;

private:
    platform::Subscription m_send, m_backPress;
};

class Page7 : public brondel::ScreenBase {
    DECLARE_COMPONENT("Page7")
public:
    static constexpr double kEndDelay = 2.0;
    // Shorter than kEndDelay, so the letter has vanished (0.6 s) before the end panel appears (2.0
    // s).
    static constexpr double kVanishTime = 0.6;
    platform::Ref<platform::Button> homeButton;
    platform::Ref<brondel::letter::FlyLetterAnim> flyLetterAnim;
    platform::Ref<platform::Image> imgText;
    platform::Ref<platform::ParticleSystem> congratFx;
    platform::Ref<platform::GameObject> endgameBG;
    platform::Ref<platform::RectTransform> endgamePanel;

    void OnInit() override;
    void OnShow() override;
    // Only schedules the bell; the flight itself is started by OnShow.
    void OnSendMail(float delay);
    void FinishSend();
    bool OnBack() override;

private:
    void GoHome();
    platform::Subscription m_home;
};
