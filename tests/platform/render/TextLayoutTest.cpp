#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Every code point is exactly one font size wide, so widths are easy to reason about.
class MonospaceMetrics final : public FontMetrics {
public:
    // The bold flag is ignored, so tagged and plain text break at the same places.
    float Advance(std::string_view utf8, float fontSize, bool) const override {
        float count = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The two bytes C3 A9
        // therefore count as one character: C3 adds 1 and A9 adds 0.
        for (unsigned char c : utf8) count += (c & 0xC0) != 0x80 ? 1 : 0;
        return count * fontSize;
    }
    float LineHeight(float fontSize) const override { return fontSize * 1.5f; }
};

std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (const LaidOutLine& line : layout.lines) {
        std::string text;
        // A sprite has no text to compare, so it appears as "@". A run is a sprite when its index
        // is zero or more.
        for (const LaidOutPiece& piece : line.pieces) text += piece.run.sprite >= 0 ? "@" : piece.run.text;
        lines.push_back(text);
    }
    return lines;
}

TEST(RichTextTest, TagsShapeRunsAndUnknownTagsStayAsTyped) {
    const Color white{1, 1, 1, 1};
    const auto runs = ParseRichText("Hi <color=red>you</color> <b>all</b><sprite=2><i>x</i> <color=#00FF0080>g", white, false);
    // The seven runs are "Hi ", "you", " ", "all", the sprite, "<i>x</i> " and "g". The closed
    // colour and bold tags end their runs, so the space between them is a run of its own.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "Hi ");
    EXPECT_EQ(runs[1].text, "you");
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[2].text, " ");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].text, "all");
    EXPECT_EQ(runs[4].sprite, 2);
    // The unknown tag does not split the run either: its characters stay in the text together with
    // what follows.
    EXPECT_EQ(runs[5].text, "<i>x</i> ");
    // The last two hex digits are the opacity: 80 is 128, so about 0.502 after division by 255.
    // The tag is never closed and holds to the end of the text.
    EXPECT_NEAR(runs[6].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(runs[6].color.g, 1.0f);

    // Plain labels and broken tags show every character.
    EXPECT_EQ(ParseRichText("<b>a", white, false, false).front().text, "<b>a");
    // A colour that can't be read, a sprite without a number and a lone bracket at the end all
    // stay literal. They must not split the text, as the first run is compared with the whole
    // string.
    EXPECT_EQ(ParseRichText("a <color=nope>b <sprite=x> <", white, false).front().text, "a <color=nope>b <sprite=x> <");
    EXPECT_FALSE(ParseColorName("#12345").has_value());
}

TEST(TextLayoutTest, WrapsAtSpacesCutsLongWordsAndKeepsBreaks) {
    struct Case {
        const char* name;
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits", "ab cd", 5, {"ab cd"}},
        {"wraps at the space", "ab cd ef", 5, {"ab cd", "ef"}},
        {"no leading space after a wrap", "abc   de", 4, {"abc", "de"}},
        {"long word cut between characters", "abcdefg h", 3, {"abc", "def", "g h"}},
        {"explicit break", "a\nb", 10, {"a", "b"}},
        {"word across runs stays whole", "xx <b>ab</b>cd", 4, {"xx", "abcd"}},
        {"sprites count one em", "Hi <sprite=0><sprite=0><sprite=0>", 4, {"Hi", "@@@"}},
        {"no wrap", "aaa bbb ccc", kNoWrap, {"aaa bbb ccc"}},
        {"multibyte characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        {"closing marks stay with their word", "ab cd ?!", 6, {"ab", "cd ?!"}},
        {"a closing guillemet too", "ab cd \xC2\xBB", 5, {"ab", "cd \xC2\xBB"}},
        {"a mark inside a word breaks as a word", "ab cd ?x", 5, {"ab cd", "?x"}},
    };
    MonospaceMetrics metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout = LayoutText(ParseRichText(c.text, {}, false), 1.0f, c.maxWidth, metrics);
        EXPECT_EQ(LineTexts(layout), c.lines);
        EXPECT_FLOAT_EQ(layout.height, 1.5f * static_cast<float>(c.lines.size()));
        for (const LaidOutLine& line : layout.lines) {
            EXPECT_LE(line.width, c.maxWidth);
        }
    }
    EXPECT_TRUE(LayoutText(ParseRichText("", {}, false), 1, 10, metrics).lines.empty());
}

// Counts what it is asked to measure, to see what a layout costs.
class CountingMetrics final : public FontMetrics {
public:
    float Advance(std::string_view utf8, float fontSize, bool bold) const override {
        ++calls;
        // Counts bytes, which equal characters for the plain ASCII text measured below.
        characters += utf8.size();
        return inner.Advance(utf8, fontSize, bold);
    }
    float LineHeight(float fontSize) const override { return inner.LineHeight(fontSize); }
    MonospaceMetrics inner;
    // Mutable because the measuring methods are const.
    mutable size_t calls = 0;
    mutable size_t characters = 0;
};

TEST(TextLayoutTest, ALongWrappedTextIsMeasuredInOnePassAndKeptByTextSizeStyleAndWidth) {
    CountingMetrics metrics;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "word ";
    const auto layout = CachedTextLayout(text, 1.0f, false, true, 28.0f, metrics);
    // 200 words of 4 and their spaces: 5 to a line of 28, the trailing space dropped.
    ASSERT_EQ(layout->lines.size(), 40u);
    for (const LaidOutLine& line : layout->lines) EXPECT_FLOAT_EQ(line.width, 24.0f);
    EXPECT_FLOAT_EQ(layout->width, 24.0f);
    // Each word and space once, then each line once: not once more per word added.
    EXPECT_LE(metrics.characters, 2 * text.size());

    const size_t before = metrics.calls;
    EXPECT_EQ(CachedTextLayout(text, 1.0f, false, true, 28.0f, metrics), layout);
    EXPECT_EQ(metrics.calls, before);
    for (const auto& other :
         {CachedTextLayout(text, 1.0f, false, true, 18.0f, metrics), CachedTextLayout(text, 2.0f, false, true, 28.0f, metrics),
          CachedTextLayout(text, 1.0f, true, true, 28.0f, metrics), CachedTextLayout(text + "x", 1.0f, false, true, 28.0f, metrics),
          CachedTextLayout(text, 1.0f, false, true, 28.0f, metrics, FontFace::Handwriting)})
        EXPECT_NE(other, layout);
    // Other metrics never share a layout, even with the same text.
    MonospaceMetrics wide;
    EXPECT_NE(CachedTextLayout(text, 1.0f, false, true, 28.0f, wide), layout);
}

// The layout is requested without a label colour, so one cached layout can serve labels of any
// colour. ColorOn combines the two when asked: an untagged piece takes the label's colour whole,
// while the red one keeps 1, 0, 0 and gets the opacity 0.5.
TEST(TextLayoutTest, TaggedColoursKeepTheirHueAndTakeTheLabelsOpacity) {
    const auto layout = CachedTextLayout("a <color=red>b</color>", 1.0f, false, true, kNoWrap, MonospaceMetrics());
    ASSERT_EQ(layout->lines.size(), 1u);
    const auto& pieces = layout->lines[0].pieces;
    ASSERT_EQ(pieces.size(), 2u);
    const Color label{0, 0, 1, 0.5f};
    EXPECT_EQ(pieces[0].run.ColorOn(label), label);
    EXPECT_EQ(pieces[1].run.ColorOn(label), (Color{1, 0, 0, 0.5f}));
}

TEST(TextLayoutTest, RealFontMeasuresGrowWithTextAndWrap) {
    const Vector2 one = MeasureText("Hello", 48);
    const Vector2 two = MeasureText("Hello Hello", 48);
    EXPECT_GT(one.x, 48.0f);
    EXPECT_GT(two.x, one.x * 1.8f);
    EXPECT_FLOAT_EQ(one.y, two.y);
    // One and a half times "Hello" has room for one word but not for both, which need more than
    // 1.8 times its width as checked above. So the text must take two lines.
    const Vector2 wrapped = MeasureText("Hello Hello", 48, one.x * 1.5f);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * one.y);
    // Tags take no room.
    EXPECT_FLOAT_EQ(MeasureText("<color=red>Hello</color>", 48).x, one.x);
}

// The handwriting face is measured with its own font, and a label in it is not served the
// interface face's layout of the same text.
TEST(TextLayoutTest, TheHandwritingFaceIsMeasuredWithItsOwnFont) {
    if (!std::filesystem::exists("/usr/share/fonts/opentype/dancingscript/DancingScript-Bold.otf"))
        GTEST_SKIP() << "fonts-dancingscript is not installed";
    const std::string text = "Dear Santa, I was nice";
    const auto printed = CachedTextLayout(text, 48, true, true, kNoWrap, DefaultFontMetrics());
    // Text, size, flags, width and metrics match the request above; only the face differs, so it
    // has to be part of the cache key.
    const auto written = CachedTextLayout(text, 48, true, true, kNoWrap, DefaultFontMetrics(), FontFace::Handwriting);
    EXPECT_GT(written->width, 0.0f);
    // The script's letters are narrower than the sans face's by far.
    EXPECT_LT(written->width, printed->width * 0.9f);
    ASSERT_FALSE(written->lines.empty());
    // The face travels with the run, so whoever reads the layout can tell which font it was
    // measured with.
    EXPECT_EQ(written->lines[0].pieces[0].run.face, FontFace::Handwriting);
}

}  // namespace

namespace {

class InstalledMeasureTest : public testing_support::EngineFixture {};

// Layout groups size labels with the renderer's metrics once they are installed.
TEST_F(InstalledMeasureTest, TheEngineLayoutMeasuresWithTheInstalledMetrics) {
    // Static, so that it outlives the fixture's engine, in which it is installed.
    static const MonospaceMetrics metrics;
    Text& text = engine().CreateObject("label").AddComponent<Text>();
    text.text = "abcd efgh";
    text.fontSize = 10;
    InstallTextMeasure(engine(), metrics);
    // The nine characters are 90 wide at size 10 and don't fit in 50, but each word of 40 does.
    // Two lines of 10 * 1.5 = 15 make the height of 30.
    const TextMetrics wrapped = platform::MeasureText(engine(), text, 50);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_FLOAT_EQ(wrapped.size.x, 40);
    EXPECT_FLOAT_EQ(wrapped.size.y, 30);
    // A width of 0 means no limit here, not a line without room.
    EXPECT_EQ(platform::MeasureText(engine(), text, 0).lineCount, 1);
}

}  // namespace

namespace {

class ShrinkToFitTest : public testing_support::EngineFixture {};

// A label allowed to shrink takes the largest size at which its lines fit its box whole;
// one that fits keeps its size, and none goes below its minimum.
TEST_F(ShrinkToFitTest, ALabelShrinksUntilItsLinesFitItsBoxWithoutCuttingAWord) {
    static const MonospaceMetrics metrics;
    InstallTextMeasure(engine(), metrics);
    struct Case {
        const char* text;
        Vector2 box;
        float minSize;
        float largestFit;  // the size the lines fit at (monospace: one size per character)
        int lines;
        bool cut;
    };
    const Case cases[] = {
        {"abc", {60, 20}, 4, 10, 1, false},  // fits as it is
        {"R\xC3\xA9\xC3\xA9"
         "couter",
         {60, 20},
         4,
         60.0f / 9,
         1,
         false},                                          // one long word
        {"abcd efgh", {50, 16}, 4, 50.0f / 9, 1, false},  // two lines would be too high
        {"abcd efgh", {50, 40}, 4, 10, 2, false},         // two lines fit the height
        {"abcdefghij", {20, 20}, 5, 5, 3, true},          // stops at the minimum
        {"abcdefghij", {20, 20}, 0, 10, 5, true},         // no minimum: never shrinks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.box.x) + " x " + std::to_string(c.box.y));
        GameObject& object = engine().CreateObject("label");
        RectOf(object).sizeDelta = c.box;
        Text& text = object.AddComponent<Text>();
        text.text = c.text;
        text.fontSize = 10;
        text.minFontSize = c.minSize;
        LayoutRebuilder::Of(engine()).RunLayoutPhase();
        EXPECT_LE(text.shownFontSize(), c.largestFit + 0.01f);
        EXPECT_GT(text.shownFontSize(), c.largestFit * 0.94f);
        EXPECT_GE(text.shownFontSize(), c.minSize);
        EXPECT_EQ(text.lastLineCount, c.lines);
        const auto drawn = ShownTextLayout(text, c.box.x, metrics);
        EXPECT_FLOAT_EQ(drawn->fontSize, text.shownFontSize());
        EXPECT_EQ(drawn->cutWord, c.cut);
        EXPECT_EQ(static_cast<int>(drawn->lines.size()), c.lines);
    }
}

// A label that shrank grows back when a shorter text comes, as after a language switch.
TEST_F(ShrinkToFitTest, AShrunkLabelTakesItsSizeBackForAShorterText) {
    static const MonospaceMetrics metrics;
    InstallTextMeasure(engine(), metrics);
    GameObject& object = engine().CreateObject("label");
    RectOf(object).sizeDelta = {60, 20};
    Text& text = object.AddComponent<Text>();
    text.fontSize = 10;
    text.minFontSize = 4;
    text.text = "abcdefghijkl";
    LayoutRebuilder::Of(engine()).RunLayoutPhase();
    EXPECT_LT(text.shownFontSize(), 5.01f);
    text.text = "abc";
    LayoutRebuilder::Of(engine()).RunLayoutPhase();
    EXPECT_FLOAT_EQ(text.shownFontSize(), 10);
    EXPECT_FLOAT_EQ(text.lastTextSize.x, 30);
}

}  // namespace
