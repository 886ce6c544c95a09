#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Observed.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

class LayoutRebuilder;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A UTF-8 label. With rich text on, `<sprite=N>`, `<color=...>` and `<b>` tags shape it;
// `text` always holds the raw string, tags included.
class Text : public Graphic {
    DECLARE_COMPONENT("UI.Text")
public:
    // Written like plain values; a write tells the layout phase this label changed.
    Observed<std::string> text{*this};
    Observed<float> fontSize{*this, 48.0f};
    Observed<TextAlignment> alignment{*this, TextAlignment::Center};
    Observed<bool> wordWrap{*this, true};
    Observed<bool> bold{*this, false};
    Observed<bool> richText{*this, true};
    Observed<FontFace> face{*this, FontFace::Sans};
    // Picture set used by `<sprite=N>`: content-pack paths by index.
    std::string spriteAsset;

    // Lines of the last layout pass (the engine's layout phase, or a layout group's pass,
    // sets it) and the size of their block, in the label's units.
    int lastLineCount = 0;
    Vector2 lastTextSize;

protected:
    void OnEnable() override;

private:
    friend class LayoutRebuilder;
    // What the layout phase last worked the lines out for; `version` moves when the
    // look of the text changes, so layouts holding the label know to run again.
    struct Record {
        std::string text;
        float fontSize = -1;
        bool bold = false;
        bool richText = false;
        bool wordWrap = false;
        FontFace face = FontFace::Sans;
        float width = -1;
        uint64_t version = 0;
        bool registered = false;
        // The last measures at two wrap widths (a layout asks for its x and y sizes).
        struct Measured {
            float wrapWidth = -1;
            TextMetrics metrics;
        };
        Measured measured[2];
        uint64_t measuredFor = 0;
        int nextSlot = 0;
    };
    Record m_record;
};

}  // namespace platform
