/*
 * Turns a label's raw string into runs of a single look, and reads colour names and hex codes.
 * ParseRichText scans the characters once and offers what stands between '<' and the next '>' to a
 * RunBuilder, which either takes it as a tag or refuses it, and then the '<' is plain text. Text
 * gathers in the builder until a tag it takes, or the end of the input, closes it as a run. That
 * flush must come before the bold or colour state changes, or earlier text would take the later
 * look.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {

namespace {
struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
};

// The end check refuses a half-read pair: in "FG" the parse stops after F, and without the check
// that would pass as 15.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return value;
}

// std::tolower is undefined for negative values, which the bytes of UTF-8 text can be as plain
// char, hence the unsigned parameter.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<Color> ParseColorName(std::string_view name) {
    // A lone quote is its own first and last character; the length check keeps it from counting as
    // a pair.
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    if (!name.empty() && name.front() == '#') {
        const std::string_view hex = name.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 1, so six digits give an opaque colour: "#FF8800" becomes 1, 136/255 =
        // 0.533, 0, 1.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i * 2 < hex.size(); ++i) {
            auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            channels[i] = static_cast<float>(*byte) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    const std::string lower = Lower(name);
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return named.color;
    return std::nullopt;
}

namespace {

// The runs of one text as its tags open and close bold and colours.
class RunBuilder {
public:
    // A bold label starts at depth 1, and the label's own colour is the bottom of the stack.
    RunBuilder(Color baseColor, bool bold, FontFace face) : m_baseColor(baseColor), m_bold(bold), m_face(face), m_boldDepth(bold ? 1 : 0) {
        m_colors.push_back(baseColor);
    }

    void Add(char c) { m_pending += c; }

    // A tag's effect; false when it is not one labels understand (it then shows as text).
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            Flush();
            ++m_boldDepth;
        } else if (tag == "/b") {
            Flush();
            // The floor makes a stray closing tag harmless: a bold label stays bold, and a plain
            // one does not sink to -1, where the next opening tag would have no effect.
            m_boldDepth = std::max(m_bold ? 1 : 0, m_boldDepth - 1);
        } else if (tag == "/color") {
            Flush();
            // The bottom colour stays, because Flush and AddSprite read back() without checking.
            if (m_colors.size() > 1) m_colors.pop_back();
        } else if (tag.starts_with("color=")) {
            return OpenColor(tag.substr(6));
        } else if (tag.starts_with("sprite=")) {
            return AddSprite(tag.substr(7));
        } else {
            return false;
        }
        return true;
    }

    std::vector<TextRun> Finish() {
        Flush();
        return std::move(m_runs);
    }

private:
    void Flush() {
        if (m_pending.empty()) return;
        m_runs.push_back({std::move(m_pending), m_colors.back(), m_boldDepth > 0, -1, m_colors.size() > 1, m_face});
        // A moved-from string has unspecified contents, so it is emptied before more text is
        // added.
        m_pending.clear();
    }

    bool OpenColor(std::string_view name) {
        std::optional<Color> color = ParseColorName(name);
        // Refused before the flush, so the tag's characters join the text already gathered in the
        // same run.
        if (!color) return false;
        Flush();
        // On a label with alpha 0.5, a tag alpha of 0.8 becomes 0.4. An enclosing colour tag plays
        // no part.
        color->a *= m_baseColor.a;
        m_colors.push_back(*color);
        return true;
    }

    bool AddSprite(std::string_view number) {
        int index = -1;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
        // The whole value must be a number, so "3x" is refused; negative ones are too, since -1
        // marks a text run.
        if (error != std::errc() || end != number.data() + number.size() || index < 0) return false;
        Flush();
        m_runs.push_back({"", m_colors.back(), m_boldDepth > 0, index, m_colors.size() > 1, m_face});
        return true;
    }

    Color m_baseColor;
    bool m_bold;
    FontFace m_face;
    std::vector<Color> m_colors;
    int m_boldDepth;
    std::string m_pending;
    std::vector<TextRun> m_runs;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view raw, Color baseColor, bool bold, bool richText, FontFace face) {
    RunBuilder runs(baseColor, bold, face);
    size_t i = 0;
    while (i < raw.size()) {
        if (richText && raw[i] == '<') {
            const size_t close = raw.find('>', i);
            // After a refusal only the '<' is consumed. In "a < b <b>c" the first '<' pairs with
            // the only '>', giving " b <b", which is refused; the scan then reaches the second '<'
            // and finds "b".
            if (close != std::string_view::npos && runs.Apply(raw.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        runs.Add(raw[i]);
        ++i;
    }
    return runs.Finish();
}

}  // namespace platform
