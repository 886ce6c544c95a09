/*
 * Fills one chat row from a string-table key and sizes its bubble to the words. Present does the
 * work in a fixed order: it binds the label to the key, which puts the shown text in place, then
 * picks the alignment, measures that text and writes the sizes of the frame and the row. SetData2
 * adds the delayed ad for a "Bye" from the user, and SetData runs SetData2 inside a routine.
 * RowHeight reads back what Present left in the row.
 */
#include "chat/ChatItem.h"

#include <algorithm>

#include "ads/AdSlots.h"
#include "platform/core/Engine.h"
#include "platform/ui/LocalizedString.h"
#include "platform/ui/TextMeasure.h"

namespace brondel {

namespace {
constexpr const char* kBye = "Bye";
}  // namespace

// An unclosed '<' counts as an ordinary character, since there is no whole tag to skip. "Hi
// <sprite=0>" gives 5: three characters and two for the picture.
size_t ChatItem::VisibleLength(const std::string& text) {
    size_t length = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            const size_t close = text.find('>', at);
            if (close != std::string::npos) {
                if (text.compare(at, 8, "<sprite=") == 0) length += 2;
                at = close + 1;
                continue;
            }
        }
        // Count code points, not bytes: continuation bytes are 10xxxxxx.
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) ++length;
        ++at;
    }
    return length;
}

// Counts from 5 up give 250, and a negative count is read as 0. GetLengthFrame uses the result as
// a minimum and lets a taller measured text win.
float ChatItem::LongFrameHeight(int lineCount) {
    constexpr float kByLines[] = {160, 250, 160, 190, 220};
    if (lineCount < 0) lineCount = 0;
    return lineCount < 5 ? kByLines[lineCount] : 250;
}

// Reuses the binding a recycled row already has, so the label does not gather a second one. The
// refresh comes last because it needs the target and the entry, and Present measures the label's
// text straight after.
void ChatItem::Bind(platform::Text& label, const std::string& key) {
    auto* binding = label.gameObject().GetComponent<platform::LocalizedString>();
    if (!binding) binding = &label.gameObject().AddComponent<platform::LocalizedString>();
    binding->target = label.SelfRef<platform::Text>();
    binding->SetEntry(kTable, key);
    binding->RefreshString();
}

platform::Vector2 ChatItem::GetLengthFrame(const std::string& mes, bool santa) {
    platform::Text* label = (santa ? santaMess : myMess).Get();
    // The argument is a key, so the words on the label decide the size; the key stands in when
    // there is no label. Ten visible characters give 10 * 20 + 100 = 300 wide before the measured
    // line is considered.
    const std::string& shown = label ? label->text : mes;
    const size_t length = VisibleLength(shown);
    if (length <= kShortMessage) {
        platform::Vector2 frame{static_cast<float>(length) * kCharacterWidth + kShortPadding, kLineHeight};
        // A wide script or wide letters must not spill out of the bubble: widen it to the
        // measured line, up to the width of a long message's frame at most twice over.
        if (label) {
            const float measured = platform::MeasureText(engine(), *label, 0).size.x + 2 * textInset;
            frame.x = std::min(std::max(frame.x, measured), 2 * kLongWidth);
        }
        return frame;
    }
    int lines = 0;
    float measuredHeight = 0;
    if (label) {
        const platform::TextMetrics metrics = platform::MeasureText(engine(), *label, kLongWidth - 2 * textInset);
        lines = metrics.lineCount;
        measuredHeight = metrics.size.y + 2 * textInset;
    }
    return {kLongWidth, std::max(LongFrameHeight(lines), measuredHeight)};
}

void ChatItem::Present(const std::string& mes, bool santa, bool defaultText) {
    isSanta = santa;
    m_key = mes;
    platform::Text* label = (santa ? santaMess : myMess).Get();
    if (label) Bind(*label, mes);
    if (platform::Image* frame = frameSantaMess.Get()) frame->gameObject().SetActive(santa);
    if (platform::Image* frame = frameMyMess.Get()) frame->gameObject().SetActive(!santa);

    // A one-line bubble centres its words; a longer one reads from the left.
    if (label)
        label->alignment = VisibleLength(label->text) <= kShortMessage ? platform::TextAlignment::Center : platform::TextAlignment::Left;
    platform::Vector2 size = santa && defaultText ? kDefaultFrame : GetLengthFrame(mes, santa);
    if (santa && defaultText && label) {
        // The fixed default frame still has to hold the words it shows.
        const platform::Vector2 fitted = GetLengthFrame(mes, santa);
        size = {std::max(size.x, fitted.x), std::max(size.y, fitted.y)};
    }
    if (platform::Image* frame = (santa ? frameSantaMess : frameMyMess).Get()) platform::RectOf(frame->gameObject()).sizeDelta = size;
    // With the default gap, a one-line bubble 80 high makes a row of 80 + 28 = 108.
    if (platform::RectTransform* row = rect.Get()) row->sizeDelta.y = size.y + rowGap;
    gameObject().SetActive(true);
}

void ChatItem::SetData2(const std::string& mes, bool santa, bool defaultText) {
    Present(mes, santa, defaultText);
    if (!santa && mes == kBye) {
        engine().Tweens().DelayedCall(SelfRef(), kByeAdDelay, [] { AdGate::Break("bye click", [] {}); });
    }
}

// The key is taken by value because the routine can outlive the string its caller passed.
platform::Routine ChatItem::Fill(std::string mes, bool santa, bool defaultText) {
    SetData2(mes, santa, defaultText);
    co_await platform::NextFrame;
}

void ChatItem::SetData(const std::string& mes, bool santa, bool defaultText) {
    gameObject().SetActive(true);
    StartRoutine(Fill(mes, santa, defaultText));
}

float ChatItem::RowHeight() const {
    const platform::RectTransform* row = rect.Get();
    return row ? row->sizeDelta.y : 0.0f;
}

}  // namespace brondel
