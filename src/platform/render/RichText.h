#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/FontFace.h"

namespace platform {

// One stretch of a label with a single look: either text or an inline picture.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    int sprite = -1;  // index into the label's sprite set, or -1 for text
    // Set by a colour tag; other runs take the label's colour.
    bool ownColor = false;
    FontFace face = FontFace::Sans;

    // The colour to draw with on a label tinted `labelColor`: a tag's colour keeps its hue
    // and takes the label's opacity.
    Color ColorOn(Color labelColor) const { return ownColor ? Color{color.r, color.g, color.b, color.a * labelColor.a} : labelColor; }
};

// Splits a label's raw string into runs. Understood tags: `<sprite=N>`, `<color=NAME>`,
// `<color=#RRGGBB>` or `#RRGGBBAA`, `</color>`, `<b>`, `</b>`. Anything else that looks
// like a tag is shown as typed, so a stray "<" never swallows text.
// Every run takes `face`.
std::vector<TextRun> ParseRichText(std::string_view raw, Color baseColor, bool bold, bool richText = true, FontFace face = FontFace::Sans);

// "red", "white", "#FF8800", "#FF880080"; empty when not a colour.
std::optional<Color> ParseColorName(std::string_view name);

}  // namespace platform
