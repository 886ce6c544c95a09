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

std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
    if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
    return value;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<Color> ParseColorName(std::string_view name) {
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    if (!name.empty() && name.front() == '#') {
        const std::string_view hex = name.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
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

std::vector<TextRun> ParseRichText(std::string_view raw, Color baseColor, bool bold, bool richText, FontFace face) {
    std::vector<TextRun> runs;
    std::vector<Color> colors{baseColor};
    int boldDepth = bold ? 1 : 0;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back({std::move(pending), colors.back(), boldDepth > 0, -1, colors.size() > 1, face});
        pending.clear();
    };
    size_t i = 0;
    while (i < raw.size()) {
        if (richText && raw[i] == '<') {
            const size_t close = raw.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = raw.substr(i + 1, close - i - 1);
                bool understood = true;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b") {
                    flush();
                    boldDepth = std::max(bold ? 1 : 0, boldDepth - 1);
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.starts_with("color=")) {
                    auto color = ParseColorName(tag.substr(6));
                    if (color) {
                        flush();
                        color->a *= baseColor.a;
                        colors.push_back(*color);
                    } else {
                        understood = false;
                    }
                } else if (tag.starts_with("sprite=")) {
                    int index = -1;
                    const std::string_view number = tag.substr(7);
                    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), index);
                    if (error == std::errc() && end == number.data() + number.size() && index >= 0) {
                        flush();
                        runs.push_back({"", colors.back(), boldDepth > 0, index, colors.size() > 1, face});
                    } else {
                        understood = false;
                    }
                } else {
                    understood = false;
                }
                if (understood) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += raw[i];
        ++i;
    }
    flush();
    return runs;
}

}  // namespace platform
