#include "platform/render/TextLayout.h"

#include <algorithm>

#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

namespace {
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

size_t CountCodePoints(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += CodePointLength(static_cast<unsigned char>(s[i]))) ++count;
    return count;
}

// A piece of a word, a run of spaces or a line break, still tied to the run it came from.
struct Atom {
    enum class Kind { Word, Space, Break } kind;
    size_t run;
    std::string text;
};

std::vector<Atom> SplitIntoAtoms(const std::vector<TextRun>& runs) {
    std::vector<Atom> atoms;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        if (run.sprite >= 0) {
            atoms.push_back({Atom::Kind::Word, r, ""});
            continue;
        }
        std::string current;
        Atom::Kind kind = Atom::Kind::Word;
        auto flush = [&] {
            if (!current.empty()) atoms.push_back({kind, r, std::move(current)});
            current.clear();
        };
        for (char c : run.text) {
            if (c == '\n') {
                flush();
                atoms.push_back({Atom::Kind::Break, r, ""});
                continue;
            }
            const Atom::Kind k = c == ' ' || c == '\t' ? Atom::Kind::Space : Atom::Kind::Word;
            if (k != kind) flush();
            kind = k;
            current += c == '\t' ? ' ' : c;
        }
        flush();
    }
    return atoms;
}

class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, float fontSize, const FontMetrics& metrics)
        : m_runs(runs), m_fontSize(fontSize), m_metrics(metrics) {}

    float Width(size_t run, std::string_view text) const {
        if (m_runs[run].sprite >= 0) return m_fontSize;
        return m_metrics.Advance(text, m_fontSize, m_runs[run].bold);
    }

    // Appends to the current line, merging with the last piece of the same run.
    void Append(size_t run, std::string_view text) {
        LaidOutLine& line = Current();
        if (m_runs[run].sprite < 0 && !line.pieces.empty() && m_lastRun == run && line.pieces.back().run.sprite < 0) {
            LaidOutPiece& last = line.pieces.back();
            last.run.text += text;
            last.width = Width(run, last.run.text);
        } else {
            TextRun piece = m_runs[run];
            piece.text = std::string(text);
            line.pieces.push_back({piece, 0, Width(run, text)});
        }
        m_lastRun = run;
        Reflow(line);
    }
    void NewLine() {
        Trim(Current());
        m_lines.emplace_back();
        m_lastRun = static_cast<size_t>(-1);
    }
    float CurrentWidth() { return Current().width; }
    bool CurrentEmpty() { return Current().pieces.empty(); }

    std::vector<LaidOutLine> Finish() {
        if (!m_lines.empty()) Trim(m_lines.back());
        return std::move(m_lines);
    }

private:
    LaidOutLine& Current() {
        if (m_lines.empty()) m_lines.emplace_back();
        return m_lines.back();
    }
    static void Reflow(LaidOutLine& line) {
        float x = 0;
        for (LaidOutPiece& piece : line.pieces) {
            piece.x = x;
            x += piece.width;
        }
        line.width = x;
    }
    void Trim(LaidOutLine& line) {
        // Spaces at the end of a line take no room.
        while (!line.pieces.empty()) {
            LaidOutPiece& last = line.pieces.back();
            if (last.run.sprite >= 0) break;
            const size_t end = last.run.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            if (end + 1 != last.run.text.size()) {
                last.run.text.resize(end + 1);
                last.width = m_metrics.Advance(last.run.text, m_fontSize, last.run.bold);
            }
            break;
        }
        Reflow(line);
    }

    const std::vector<TextRun>& m_runs;
    float m_fontSize;
    const FontMetrics& m_metrics;
    std::vector<LaidOutLine> m_lines;
    size_t m_lastRun = static_cast<size_t>(-1);
};
}  // namespace

float ApproximateFontMetrics::Advance(std::string_view utf8, float fontSize, bool bold) const {
    return static_cast<float>(CountCodePoints(utf8)) * fontSize * (bold ? 0.6f : 0.55f);
}

TextLayout LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth, const FontMetrics& metrics) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = metrics.LineHeight(fontSize);
    const std::vector<Atom> atoms = SplitIntoAtoms(runs);
    if (atoms.empty()) return layout;

    LineBuilder builder(runs, fontSize, metrics);
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& atom = atoms[i];
        if (atom.kind == Atom::Kind::Break) {
            builder.NewLine();
            ++i;
            continue;
        }
        if (atom.kind == Atom::Kind::Space) {
            // Spaces at the start of a wrapped line are dropped; typed ones at the start stay.
            if (!builder.CurrentEmpty() || i == 0 || atoms[i - 1].kind == Atom::Kind::Break) builder.Append(atom.run, atom.text);
            ++i;
            continue;
        }
        // A word: every consecutive word atom, across runs.
        size_t end = i;
        float wordWidth = 0;
        while (end < atoms.size() && atoms[end].kind == Atom::Kind::Word) {
            wordWidth += builder.Width(atoms[end].run, atoms[end].text);
            ++end;
        }
        if (!builder.CurrentEmpty() && builder.CurrentWidth() + wordWidth > maxWidth) builder.NewLine();
        for (size_t k = i; k < end; ++k) {
            const Atom& part = atoms[k];
            const float width = builder.Width(part.run, part.text);
            if (builder.CurrentWidth() + width <= maxWidth) {
                builder.Append(part.run, part.text);
                continue;
            }
            if (runs[part.run].sprite >= 0 || width <= maxWidth) {
                if (!builder.CurrentEmpty()) builder.NewLine();
                builder.Append(part.run, part.text);
                continue;
            }
            // Wider than a line: cut between characters.
            size_t pos = 0;
            while (pos < part.text.size()) {
                const size_t length = CodePointLength(static_cast<unsigned char>(part.text[pos]));
                const std::string_view character = std::string_view(part.text).substr(pos, length);
                if (!builder.CurrentEmpty() && builder.CurrentWidth() + builder.Width(part.run, character) > maxWidth) builder.NewLine();
                builder.Append(part.run, character);
                pos += length;
            }
        }
        i = end;
    }
    layout.lines = builder.Finish();
    for (const LaidOutLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

Vector2 MeasureText(std::string_view raw, float fontSize, float maxWidth, bool richText) {
    const TextLayout layout = LayoutText(ParseRichText(raw, {}, false, richText), fontSize, maxWidth, DefaultFontMetrics());
    return {layout.width, layout.height};
}

void InstallTextMeasure(Engine& engine, const FontMetrics& metrics) {
    SetTextMeasure(engine, [&metrics](const Text& text, float wrapWidth) {
        const float width = text.wordWrap && wrapWidth > 0 ? wrapWidth : kNoWrap;
        const TextLayout layout = LayoutText(ParseRichText(text.text, text.color, text.bold, text.richText), text.fontSize, width, metrics);
        return TextMetrics{{layout.width, layout.height}, static_cast<int>(layout.lines.size())};
    });
}

Vector2 MeasureText(const Text& text, float maxWidth) {
    const TextLayout layout = LayoutText(ParseRichText(text.text, text.color, text.bold, text.richText), text.fontSize,
                                         text.wordWrap ? maxWidth : kNoWrap, DefaultFontMetrics());
    return {layout.width, layout.height};
}

}  // namespace platform
