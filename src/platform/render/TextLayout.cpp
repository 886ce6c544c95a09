/*
 * Breaks styled runs of text into lines and keeps finished layouts in a shared cache. LayoutText
 * splits the runs into atoms (word parts, spaces and line breaks), measures each once and feeds
 * them in order to a LineBuilder, wrapping between words and cutting only a part too wide for a
 * whole line. The CachedTextLayout overloads and the measuring functions all lead to one cache
 * behind a mutex, keyed by the inputs of the layout, so measuring a label and drawing it share a
 * result when those inputs match.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

namespace {
// Length of a UTF-8 sequence from its first byte: 0xC3, which starts "é", gives 2. A continuation
// or invalid byte counts as 1, so loops that step by this always move forward.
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

// The whole text must be marks: "?!" passes, "?a" does not. Empty text fails, so an inline
// picture, whose atom has no text, is not taken for a mark.
bool IsClosingMarks(std::string_view text) {
    constexpr std::string_view kGuillemet = "\xC2\xBB";
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(kGuillemet)) {
            i += kGuillemet.size();
        } else if (std::string_view("?!:;").find(text[i]) != std::string_view::npos) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// A piece of a word, a run of spaces or a line break, still tied to the run it came from.
struct Atom {
    enum class Kind { Word, Space, Break } kind;
    size_t run;
    std::string text;
};

// A word styled in parts becomes several Word atoms in a row, one per run; PlaceWord keeps them
// together because no space stands between them.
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
    // A mark that closes a sentence never starts a line: the space before it (as French
    // sets "?", "!", ":", ";" and "»") binds it to the word it follows.
    for (size_t k = 1; k + 1 < atoms.size(); ++k) {
        // In "Quoi ?" the space becomes a Word atom, so PlaceWord moves all three atoms as one
        // word. Only a single space binds; a longer stretch stays a place to wrap.
        if (atoms[k].kind == Atom::Kind::Space && atoms[k].text == " " && atoms[k - 1].kind == Atom::Kind::Word &&
            atoms[k + 1].kind == Atom::Kind::Word && IsClosingMarks(atoms[k + 1].text))
            atoms[k].kind = Atom::Kind::Word;
    }
    return atoms;
}

// Builds lines from atoms whose widths are measured once each; a finished line is then
// measured once more, piece by piece, so a wrapped line costs one pass and not one
// measure per word added.
class LineBuilder {
public:
    // Keeps references to the runs and the metrics, so both must outlive the builder.
    LineBuilder(const std::vector<TextRun>& runs, float fontSize, const FontMetrics& metrics)
        : m_runs(runs), m_fontSize(fontSize), m_metrics(metrics) {}

    float Width(size_t run, std::string_view text) const {
        if (m_runs[run].sprite >= 0) return m_fontSize;
        return m_metrics.AdvanceIn(m_runs[run].face, text, m_fontSize, m_runs[run].bold);
    }

    // Appends to the current line, merging with the last piece of the same run.
    void Append(size_t run, std::string_view text, float width) {
        LaidOutLine& line = Current();
        // Pieces merge only within one run, so each piece has one style. The width added up here
        // serves the fit tests; Finalize replaces it.
        if (m_runs[run].sprite < 0 && !line.pieces.empty() && m_lastRun == run && line.pieces.back().run.sprite < 0) {
            LaidOutPiece& last = line.pieces.back();
            last.run.text += text;
            last.width += width;
        } else {
            TextRun piece = m_runs[run];
            piece.text = std::string(text);
            line.pieces.push_back({piece, line.width, width});
        }
        line.width += width;
        m_lastRun = run;
    }
    void NewLine() {
        // Current() creates a line when there is none, so text that starts with a break gets an
        // empty first line, and "a\n" ends with an empty second one.
        Finalize(Current());
        m_lines.emplace_back();
        m_lastRun = static_cast<size_t>(-1);
    }
    float CurrentWidth() { return Current().width; }
    bool CurrentEmpty() { return Current().pieces.empty(); }

    std::vector<LaidOutLine> Finish() {
        if (!m_lines.empty()) Finalize(m_lines.back());
        return std::move(m_lines);
    }

private:
    LaidOutLine& Current() {
        if (m_lines.empty()) m_lines.emplace_back();
        return m_lines.back();
    }
    // Spaces at the end of a line take no room; each piece left gets its exact width.
    void Finalize(LaidOutLine& line) {
        // A piece of nothing but spaces is removed and the one before it trimmed in turn, until a
        // picture or a visible character stops the loop.
        while (!line.pieces.empty()) {
            LaidOutPiece& last = line.pieces.back();
            if (last.run.sprite >= 0) break;
            const size_t end = last.run.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            last.run.text.resize(end + 1);
            break;
        }
        // A font's advance for a whole string need not equal the sum of its parts, so the
        // positions are rebuilt from the measured pieces.
        float x = 0;
        for (LaidOutPiece& piece : line.pieces) {
            if (piece.run.sprite < 0) piece.width = m_metrics.AdvanceIn(piece.run.face, piece.run.text, m_fontSize, piece.run.bold);
            piece.x = x;
            x += piece.width;
        }
        line.width = x;
    }

    const std::vector<TextRun>& m_runs;
    float m_fontSize;
    const FontMetrics& m_metrics;
    std::vector<LaidOutLine> m_lines;
    size_t m_lastRun = static_cast<size_t>(-1);
};

// A part of a word wider than a whole line, cut between characters.
void CutIntoLines(LineBuilder& builder, const Atom& part, float maxWidth) {
    size_t pos = 0;
    while (pos < part.text.size()) {
        const size_t length = CodePointLength(static_cast<unsigned char>(part.text[pos]));
        const std::string_view character = std::string_view(part.text).substr(pos, length);
        const float characterWidth = builder.Width(part.run, character);
        // An empty line accepts a character even when it is wider than maxWidth, so no empty lines
        // pile up. With characters 11 wide and a maxWidth of 50, ten of them fall into lines of 4,
        // 4 and 2.
        if (!builder.CurrentEmpty() && builder.CurrentWidth() + characterWidth > maxWidth) builder.NewLine();
        builder.Append(part.run, character, characterWidth);
        pos += length;
    }
}

// Places the word that starts at atoms[i] (every consecutive word atom, across runs) on the
// current line if it fits, else on the next; returns the index after it. cutWord is set when
// a part of it had to be cut.
size_t PlaceWord(LineBuilder& builder, const std::vector<TextRun>& runs, const std::vector<Atom>& atoms, const std::vector<float>& widths,
                 size_t i, float maxWidth, bool& cutWord) {
    size_t end = i;
    float wordWidth = 0;
    while (end < atoms.size() && atoms[end].kind == Atom::Kind::Word) {
        wordWidth += widths[end];
        ++end;
    }
    if (!builder.CurrentEmpty() && builder.CurrentWidth() + wordWidth > maxWidth) builder.NewLine();
    for (size_t k = i; k < end; ++k) {
        const Atom& part = atoms[k];
        const float width = widths[k];
        if (builder.CurrentWidth() + width <= maxWidth) {
            builder.Append(part.run, part.text, width);
            continue;
        }
        // A word too wide for a line breaks between its parts first, which does not set cutWord;
        // only a text part wider than a line by itself is cut. A picture is placed whole even when
        // it is too wide.
        if (runs[part.run].sprite >= 0 || width <= maxWidth) {
            if (!builder.CurrentEmpty()) builder.NewLine();
            builder.Append(part.run, part.text, width);
            continue;
        }
        cutWord = true;
        CutIntoLines(builder, part, maxWidth);
    }
    return end;
}
}  // namespace

float ApproximateFontMetrics::Advance(std::string_view utf8, float fontSize, bool bold) const {
    // Counts characters, not bytes: "été" at size 20 is 3 * 20 * 0.55 = 33 wide, or 36 in bold.
    return static_cast<float>(CountCodePoints(utf8)) * fontSize * (bold ? 0.6f : 0.55f);
}

TextLayout LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth, const FontMetrics& metrics) {
    TextLayout layout;
    layout.fontSize = fontSize;
    layout.lineHeight = metrics.LineHeightIn(runs.empty() ? FontFace::Sans : runs.front().face, fontSize);
    const std::vector<Atom> atoms = SplitIntoAtoms(runs);
    // Empty text leaves with its line height set but no lines and a height of 0.
    if (atoms.empty()) return layout;

    LineBuilder builder(runs, fontSize, metrics);
    std::vector<float> widths(atoms.size(), 0.0f);
    for (size_t k = 0; k < atoms.size(); ++k)
        if (atoms[k].kind != Atom::Kind::Break) widths[k] = builder.Width(atoms[k].run, atoms[k].text);
    size_t i = 0;
    while (i < atoms.size()) {
        const Atom& atom = atoms[i];
        if (atom.kind == Atom::Kind::Break) {
            builder.NewLine();
            ++i;
            continue;
        }
        // A space is not tested against maxWidth: it may hang past the edge, and Finalize trims it
        // if the next word wraps.
        if (atom.kind == Atom::Kind::Space) {
            // Spaces at the start of a wrapped line are dropped; typed ones at the start stay.
            if (!builder.CurrentEmpty() || i == 0 || atoms[i - 1].kind == Atom::Kind::Break) builder.Append(atom.run, atom.text, widths[i]);
            ++i;
            continue;
        }
        i = PlaceWord(builder, runs, atoms, widths, i, maxWidth, layout.cutWord);
    }
    layout.lines = builder.Finish();
    for (const LaidOutLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

namespace {
// Must hold every input that changes a layout; one left out would let different requests share a
// result.
struct LayoutKey {
    uint64_t metrics;
    float fontSize;
    float maxWidth;
    bool bold;
    bool richText;
    FontFace face;
    std::string text;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};
struct LayoutKeyHash {
    size_t operator()(const LayoutKey& key) const {
        size_t h = std::hash<std::string>{}(key.text);
        for (size_t v : {static_cast<size_t>(key.metrics), std::hash<float>{}(key.fontSize), std::hash<float>{}(key.maxWidth),
                         static_cast<size_t>(key.bold) * 2 + static_cast<size_t>(key.richText) + static_cast<size_t>(key.face) * 4})
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};
// Enough for every label of a few screens and a long chat; past it the cache starts over.
constexpr size_t kMaxCachedLayouts = 8192;

std::atomic<uint64_t> g_nextMetricsId{1};
}  // namespace

// The id stands in the cache key instead of the object's address, which a later object could reuse
// and so find stale layouts. Relaxed order is enough because only uniqueness matters.
FontMetrics::FontMetrics() : m_id(g_nextMetricsId.fetch_add(1, std::memory_order_relaxed)) {}

std::shared_ptr<const TextLayout> CachedTextLayout(std::string_view raw, float fontSize, bool bold, bool richText, float maxWidth,
                                                   const FontMetrics& metrics, FontFace face) {
    static std::mutex mutex;
    static std::unordered_map<LayoutKey, std::shared_ptr<const TextLayout>, LayoutKeyHash> cache;
    LayoutKey key{metrics.id(), fontSize, maxWidth, bold, richText, face, std::string(raw)};
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // Laid out without the lock, so a slow layout does not hold up other threads. Two threads may
    // build the same one; emplace then keeps the first. The base colour is fixed because colour is
    // not in the key.
    auto layout =
        std::make_shared<const TextLayout>(LayoutText(ParseRichText(raw, {1, 1, 1, 1}, bold, richText, face), fontSize, maxWidth, metrics));
    std::lock_guard lock(mutex);
    // Clearing gives up only the cache's share of each layout; those still held by callers live
    // on.
    if (cache.size() >= kMaxCachedLayouts) cache.clear();
    cache.emplace(std::move(key), layout);
    return layout;
}

namespace {
// A width of zero or less means no wrapping rather than one character per line. Every unwrapped
// label maps to kNoWrap, so its cache entry does not depend on the width passed.
float WrapWidth(const Text& text, float maxWidth) {
    if (text.wordWrap && maxWidth > 0) return maxWidth;
    return kNoWrap;
}
}  // namespace

std::shared_ptr<const TextLayout> CachedTextLayout(const Text& text, float maxWidth, const FontMetrics& metrics) {
    return CachedTextLayout(text.text, text.fontSize, text.bold, text.richText, WrapWidth(text, maxWidth), metrics, text.face);
}

std::shared_ptr<const TextLayout> ShownTextLayout(const Text& text, float maxWidth, const FontMetrics& metrics) {
    // Differs from the overload above only in the font size, so both share one entry when
    // shownFontSize() equals fontSize.
    return CachedTextLayout(text.text, text.shownFontSize(), text.bold, text.richText, WrapWidth(text, maxWidth), metrics, text.face);
}

// Measures in regular weight and passes maxWidth on as given: zero is not turned into kNoWrap
// here.
Vector2 MeasureText(std::string_view raw, float fontSize, float maxWidth, bool richText) {
    const auto layout = CachedTextLayout(raw, fontSize, false, richText, maxWidth, DefaultFontMetrics());
    return {layout->width, layout->height};
}

void InstallTextMeasure(Engine& engine, const FontMetrics& metrics) {
    // The metrics are captured by reference and must outlive the engine's use of this callback.
    SetTextMeasure(engine, [&metrics](const Text& text, float wrapWidth) {
        const auto layout = CachedTextLayout(text, wrapWidth, metrics);
        return TextMetrics{{layout->width, layout->height}, static_cast<int>(layout->lines.size()), layout->cutWord};
    });
}

Vector2 MeasureText(const Text& text, float maxWidth) {
    // Measures with the default metrics, whatever InstallTextMeasure was given.
    const auto layout = CachedTextLayout(text, maxWidth, DefaultFontMetrics());
    return {layout->width, layout->height};
}

}  // namespace platform
