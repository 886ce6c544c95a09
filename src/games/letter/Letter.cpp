/*
 * Writes the letter out line by line and moves it between its resting place and a zoomed view.
 * WriteDownLetter turns the answers in infoInput into one timeline: every delay is worked out up
 * front from the length of the lines, and the later effects are queued as delayed steps in
 * m_steps. Zooming scales and moves the same RectTransform and posts events, so that other
 * elements can step aside or return.
 */
#include "games/letter/Letter.h"

#include <algorithm>

#include "framework/EventDispatcher.h"
#include "games/letter/LetterFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTweens.h"

namespace brondel::letter {

namespace {
// Line breaks become spaces before carriage returns are dropped, so "a\r\nb" turns into "a b" and
// stays on one line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase(text, '\r');
    return text;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx). "é" is stored as 0xC3 0xA9
// and counts as 1, so accented text does not stretch the timeline.
double Characters(const std::string& text) {
    return static_cast<double>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Post(EventID id) {
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(id);
}

// A line that is not set is skipped, and the rest of the letter goes on without it.
void Type(const platform::Ref<typewriterUI>& line, const std::string& text, double delay) {
    typewriterUI* writer = line.Get();
    if (!writer) return;
    if (platform::Text* label = writer->_text.Get()) label->text = text;
    writer->writer = text;
    writer->Write(static_cast<float>(delay));
}

// A missing line costs no time per character, which leaves just the fixed pauses in the timeline.
float TimeOf(const platform::Ref<typewriterUI>& line) { return line ? line->timeBtwChars : 0.0f; }

void Transparent(const platform::Ref<platform::Image>& image) {
    if (platform::Image* picture = image.Get()) picture->color.a = 0.0f;
}
}  // namespace

void Letter::Awake() {
    infoInput = CustomInformation{};
    letterRectTransform = platform::RectOf(gameObject()).SelfRef<platform::RectTransform>();
}

void Letter::Start() {
    if (button) m_tap = button->onClick.AddListener([this] { OnClickLetter(); });
}

// Keeps the handle so that StopWriting can cancel the step; steps queued from inside another step
// land in the same list.
void Letter::Later(double delay, std::function<void()> step) {
    m_steps.push_back(engine().Tweens().DelayedCall(SelfRef(), delay, std::move(step)));
}

void Letter::StopWriting() {
    for (platform::TweenHandle& step : m_steps)
        if (step) step->Kill();
    m_steps.clear();
}

// Example with 0.1 s per character, name "Anna", age "7" and a wish of 10 characters: dA = 0.4 +
// 1.5 = 1.9, dW = 1.9 + 0.1 + 1.0 = 3.0, dS = 3.0 + 1.0 + 1.5 = 5.5. The stamp falls at 7.4 and
// the move back starts at 9.4.
void Letter::WriteDownLetter() {
    // Steps left from an earlier run would otherwise fire in the middle of the new one.
    StopWriting();
    OnClickBack();
    // Taps are blocked while writing, since a zoom would compete with the timeline for the same
    // RectTransform.
    if (button) button->interactable = false;
    const std::string nameLine = OneLine(infoInput.name);
    const std::string ageLine = OneLine(infoInput.age);
    const std::string wishLine = OneLine(infoInput.wish);

    ZoomIn();
    Type(name, nameLine, 1.0);
    const double dA = TimeOf(name) * Characters(nameLine) + 1.5;
    Type(age, ageLine, dA);
    const double dW = dA + TimeOf(age) * Characters(ageLine) + 1.0;
    // dW - 1.0 is the moment the age line is finished, so the circle is drawn in the pause before
    // the wish.
    Later(dW - 1.0, [this] {
        if (platform::Image* circle = (infoInput.naughty ? naughtyCheck : niceCheck).Get())
            platform::FadeTo(engine().Tweens(), *circle, 1.0f, 1.0);
        PlaySound(*this, SoundType::DrawCircle);
    });
    Type(wish, wishLine, dW);
    const double dS = dW + TimeOf(wish) * Characters(wishLine) + 1.5;
    Type(sign, nameLine, dS);
    // The stamp is timed from dA + dS, which lands after the signature for any answer.
    Later(dA + dS, [this] {
        if (platform::Image* stamp = stemCheck.Get()) platform::FadeTo(engine().Tweens(), *stamp, 1.0f, 0.1);
        PlaySound(*this, SoundType::Stamp);
        if (stampFx) stampFx->Play();
        Later(0.5, [this] {
            PlaySound(*this, SoundType::CongratFinish);
            if (congratFx) congratFx->Play();
        });
    });
    Later(dA + dS + 2.0, [this] {
        Post(EventID::FadeInUI);
        platform::RectTransform* rect = letterRectTransform.Get();
        if (!rect) return;
        platform::ScaleTo(engine().Tweens(), *rect, originalScaleValue, 1.0);
        // Holds a Ref and tests it, because the tween may complete after the letter is gone.
        platform::AnchorMoveTo(engine().Tweens(), *rect, originalLetter, 1.0)->OnComplete([self = SelfRef<Letter>()] {
            if (self && self->button) self->button->interactable = true;
        });
    });
}

void Letter::OnClickLetter() {
    if (isZoom) ZoomOut();
    else ZoomIn();
}

void Letter::ZoomIn() {
    if (platform::RectTransform* rect = letterRectTransform.Get()) {
        platform::ScaleTo(engine().Tweens(), *rect, kZoomScale, 1.0);
        platform::AnchorMoveTo(engine().Tweens(), *rect, {0, 50}, 1.0);
    }
    Post(EventID::ZoomLetter);
    isZoom = true;
}

void Letter::ZoomOut() {
    isZoom = false;
    if (platform::RectTransform* rect = letterRectTransform.Get()) {
        platform::ScaleTo(engine().Tweens(), *rect, originalScaleValue, 1.0);
        platform::AnchorMoveTo(engine().Tweens(), *rect, originalLetter, 1.0);
    }
    Post(EventID::FadeInUI);
}

// Makes the circles and the stamp invisible again; used both before a new writing and when Page5
// goes back.
void Letter::OnClickBack() {
    Transparent(naughtyCheck);
    Transparent(niceCheck);
    Transparent(stemCheck);
}

void Letter::ChangeBorder(const std::string& sprite) {
    Log().Info("Letter: border {}", sprite);
    if (platform::Image* picture = border.Get()) picture->sprite = sprite;
}

}  // namespace brondel::letter
