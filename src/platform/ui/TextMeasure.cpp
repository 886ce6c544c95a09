/*
 * Estimates a label's size from character counts, and forwards the engine's own measuring to its
 * LayoutRebuilder. EstimateText goes through the text one newline-separated line at a time, counts
 * what would be drawn, and adds up wrapped lines while tracking the widest. It needs no engine or
 * font.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {
// Characters of one line as drawn: tags dropped, a sprite tag counted as one picture.
size_t VisibleLength(std::string_view line, bool richText) {
    if (!richText) return utf8::Length(line);
    size_t count = 0;
    while (!line.empty()) {
        const size_t open = line.find('<');
        if (open == std::string_view::npos) return count + utf8::Length(line);
        const size_t close = line.find('>', open);
        // A '<' that is never closed is ordinary text, so the remainder is counted as it stands.
        if (close == std::string_view::npos) return count + utf8::Length(line);
        count += utf8::Length(line.substr(0, open));
        // "a<sprite=3>b" counts 3: two letters and one picture. Other closed tags add nothing.
        if (line.substr(open + 1).starts_with("sprite")) ++count;
        line.remove_prefix(close + 1);
    }
    return count;
}
}  // namespace

TextMetrics EstimateText(const Text& text, float wrapWidth) {
    TextMetrics metrics;
    // Empty text has zero size and zero lines.
    if (text.text.empty()) return metrics;
    const float charWidth = text.fontSize * 0.5f;
    std::string_view rest = text.text;
    float widest = 0;
    int lines = 0;
    while (true) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        const float width = static_cast<float>(VisibleLength(line, text.richText)) * charWidth;
        for (size_t start = 0; wrapWidth > 0 && start < line.size();) {
            const size_t space = std::min(line.find(' ', start), line.size());
            if (static_cast<float>(VisibleLength(line.substr(start, space - start), text.richText)) * charWidth > wrapWidth)
                metrics.cutWord = true;
            start = space + 1;
        }
        if (wrapWidth > 0 && width > wrapWidth) {
            // Wrapping is by characters, not words. At font size 20 a character is 10 wide, so
            // wrap width 55 holds 5, and 12 characters take (12 + 4) / 5 = 3 lines, 50 wide. The
            // minimum of 1 avoids dividing by zero when not even one character fits.
            const int perLine = std::max(1, static_cast<int>(std::floor(wrapWidth / charWidth)));
            const int chars = static_cast<int>(VisibleLength(line, text.richText));
            lines += (chars + perLine - 1) / perLine;
            widest = std::max(widest, static_cast<float>(perLine) * charWidth);
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        // The check comes after counting, so text ending in a newline gets one more, empty line.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    metrics.size = {widest, static_cast<float>(lines) * text.fontSize * 1.2f};
    metrics.lineCount = lines;
    return metrics;
}

void SetTextMeasure(Engine& engine, TextMeasureFunction measure) { LayoutRebuilder::Of(engine).SetTextMeasure(std::move(measure)); }

TextMetrics MeasureText(Engine& engine, const Text& text, float wrapWidth) { return LayoutRebuilder::Of(engine).Measure(text, wrapWidth); }

}  // namespace platform
