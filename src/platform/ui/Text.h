#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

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
    // Picture set used by `<sprite=N>`: content-pack paths by index.
    std::string spriteAsset;

    // Lines of the last layout pass (the renderer or a layout rebuild sets it).
    int lastLineCount = 0;
};

}  // namespace platform
