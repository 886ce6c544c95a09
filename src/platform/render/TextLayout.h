#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/render/RichText.h"

namespace platform {

class Engine;
class Text;

// Widths and heights of the font the renderer draws with, in the units of the font size
// (reference pixels of the canvas).
//
// A backend must implement:
//   Advance: the width of a UTF-8 string set at `fontSize`, kerning included.
//   LineHeight: the distance between two baselines at `fontSize`.
// One with more than one typeface also implements AdvanceIn and LineHeightIn; by default
// every face measures as the interface face.
class FontMetrics {
public:
    FontMetrics();
    virtual ~FontMetrics() = default;
    virtual float Advance(std::string_view utf8, float fontSize, bool bold) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
    virtual float AdvanceIn(FontFace /*face*/, std::string_view utf8, float fontSize, bool bold) const {
        return Advance(utf8, fontSize, bold);
    }
    virtual float LineHeightIn(FontFace /*face*/, float fontSize) const { return LineHeight(fontSize); }
    // Never reused, so cached layouts of metrics that are gone are never taken for others'.
    uint64_t id() const { return m_id; }

private:
    uint64_t m_id;
};

// Stand-in metrics when no font file can be opened: every code point is 0.55 em wide.
class ApproximateFontMetrics final : public FontMetrics {
public:
    float Advance(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.17f; }
};

// The metrics of the renderer's own font (DejaVu Sans from fonts-dejavu-core), opened on
// first use; the approximate metrics, with one log line on stderr, when it is missing.
const FontMetrics& DefaultFontMetrics();

struct LaidOutPiece {
    TextRun run;
    float x = 0;  // from the start of the line
    float width = 0;
};

struct LaidOutLine {
    std::vector<LaidOutPiece> pieces;
    float width = 0;
};

struct TextLayout {
    std::vector<LaidOutLine> lines;
    float fontSize = 0;
    float lineHeight = 0;
    float width = 0;       // the widest line
    float height = 0;      // lines times line height
    bool cutWord = false;  // some word was wider than a line and was cut between characters
};

constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Breaks runs into lines no wider than `maxWidth` at spaces (a word wider than a line is
// cut between characters); "\n" always breaks. Inline pictures are one em square. Lines
// are as high as the first run's face sets them.
TextLayout LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth, const FontMetrics& metrics);

// The laid-out lines of a string, kept by text, size, style, face, width and metrics, so a
// label that did not change is not shaped again. Runs without a colour tag are white:
// drawing tints them with the label's colour (TextRun::ColorOn).
std::shared_ptr<const TextLayout> CachedTextLayout(std::string_view raw, float fontSize, bool bold, bool richText, float maxWidth,
                                                   const FontMetrics& metrics, FontFace face = FontFace::Sans);
// A label's lines at a rect width (0: unwrapped; a label with word wrap off never wraps).
std::shared_ptr<const TextLayout> CachedTextLayout(const Text& text, float maxWidth, const FontMetrics& metrics);
// The same at the size the layout phase set the label at (smaller than its font size when
// it shrinks to fit): what is drawn.
std::shared_ptr<const TextLayout> ShownTextLayout(const Text& text, float maxWidth, const FontMetrics& metrics);

// The size a label needs at its font size when its width is limited to `maxWidth`,
// measured with the renderer's font: the measure to give layout groups.
Vector2 MeasureText(const Text& text, float maxWidth = kNoWrap);
// The same for a raw string at a size.
Vector2 MeasureText(std::string_view raw, float fontSize, float maxWidth = kNoWrap, bool richText = true);

// Makes the engine's layout measure labels with these metrics, so layout groups and line
// counts agree with what is drawn. `metrics` must outlive the engine.
void InstallTextMeasure(Engine& engine, const FontMetrics& metrics = DefaultFontMetrics());

}  // namespace platform
