/*
 * Reveals text by a chain of delayed calls: Write picks the text, Begin clears the label and
 * schedules the first Step, and each Step adds one character and schedules the next. The plain and
 * the rich label run separate chains, each with its own tween handle, and a set handle is what
 * IsWriting reports.
 */
#include "chat/TypewriterUI.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/FeatureLinks.h"

namespace brondel {

namespace {
// The length in bytes of the UTF-8 character starting at `at`.
size_t CharLength(const std::string& text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length: 0xE2, which opens the euro sign, yields 3. A stray
    // continuation byte counts as 1, and the cap below keeps a character cut off at the end within
    // the text.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - at);
}

void CutSuffix(std::string& text, const std::string& suffix) {
    if (!suffix.empty() && text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        text.resize(text.size() - suffix.size());
}
}  // namespace

void typewriterUI::Start() {
    if (!_text)
        _text = gameObject().GetComponent<platform::Text>() ? gameObject().GetComponent<platform::Text>()->SelfRef<platform::Text>()
                                                            : platform::Ref<platform::Text>{};
}

void typewriterUI::Write(float delay) {
    if (!_text && !_richText) Start();
    if (platform::Text* label = _text.Get()) {
        // Text found in the label becomes the line to type; an empty label falls back on writer.
        // Begin copies writer into its call, so the rich label may replace it without disturbing
        // the plain one.
        writer = label->text.empty() ? writer : label->text;
        Begin(*label, false, delay);
    }
    if (platform::Text* label = _richText.Get()) {
        writer = label->text.empty() ? writer : label->text;
        Begin(*label, true, delay);
    }
}

void typewriterUI::Begin(platform::Text& label, bool rich, float delay) {
    platform::TweenHandle& running = rich ? m_rich : m_plain;
    if (running) running->Kill();
    label.text = leadingCharBeforeDelay ? leadingChar : std::string();
    running = engine().Tweens().DelayedCall(
        SelfRef(), delay, [this, ref = label.SelfRef<platform::Text>(), full = writer, rich] { Step(ref, full, 0, rich); });
}

void typewriterUI::Step(const platform::Ref<platform::Text>& ref, std::string full, size_t next, bool rich) {
    platform::TweenHandle& running = rich ? m_rich : m_plain;
    // The call now running has used up its handle. Unless a further one is scheduled below, the
    // handle stays empty and IsWriting turns false.
    running.Reset();
    platform::Text* label = ref.Get();
    if (!label) return;
    std::string shown = label->text;
    // Reached one interval after the last character. With the cursor "|" the text "Hi" goes "H|",
    // "Hi|", "Hi", so the cursor is removed here for good.
    if (next >= full.size()) {
        CutSuffix(shown, leadingChar);
        label->text = std::move(shown);
        return;
    }
    const size_t length = CharLength(full, next);
    if (!shown.empty()) CutSuffix(shown, leadingChar);
    label->text = std::move(shown);
    label->text += full.substr(next, length);
    if (rich) FeatureLinks::Of(engine()).PlayEffect(SoundType::Write);
    label->text += leadingChar;
    running = engine().Tweens().DelayedCall(
        SelfRef(), timeBtwChars, [this, ref, full = std::move(full), next = next + length, rich] { Step(ref, full, next, rich); });
}

}  // namespace brondel
