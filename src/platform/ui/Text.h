#pragma once

#include <cstdint>
#include <string>

#include "platform/render/FontFace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextMeasure.h"

namespace platform {

class LayoutRebuilder;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A UTF-8 label. With rich text on, `<sprite=N>`, `<color=...>` and `<b>` tags shape it;
// `text` always holds the raw string, tags included.
class Text : public Graphic {
    DECLARE_COMPONENT("UI.Text")
public:
    std::string text;
    float fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
    bool wordWrap = true;
    bool bold = false;
    bool richText = true;
    FontFace face = FontFace::Sans;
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
