/*
 * Pins down percent escaping in both directions. EscapeSegment and EscapePath differ in the slash
 * alone, which the path form keeps, and Unescape must bring either form back to the same text.
 * Malformed escapes pass through unchanged, and long input must come out as if handled in one go.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/UrlEscape.h"

namespace platform {
namespace {

TEST(UrlEscapeTest, EscapesAllButUnreservedBytesAndDecodesBack) {
    struct Case {
        const char* name;
        std::string text;
        std::string segment;
        std::string path;
    };
    // Escapes work on bytes, so the two bytes of the accented letter give two escapes. The text
    // with a nul byte needs its explicit length of 3, or it would end after "a".
    const Case cases[] = {
        {"unreserved stay", "Az09-._~", "Az09-._~", "Az09-._~"},
        {"space and reserved", "a b?c#d&e=f+g", "a%20b%3Fc%23d%26e%3Df%2Bg", "a%20b%3Fc%23d%26e%3Df%2Bg"},
        {"percent itself", "100%", "100%25", "100%25"},
        {"slashes", "/clips/my clip.mp4", "%2Fclips%2Fmy%20clip.mp4", "/clips/my%20clip.mp4"},
        {"empty segments", "a//b/", "a%2F%2Fb%2F", "a//b/"},
        {"utf-8 bytes", "caf\xC3\xA9", "caf%C3%A9", "caf%C3%A9"},
        {"nul byte", std::string("a\0b", 3), "a%00b", "a%00b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(url::EscapeSegment(c.text), c.segment);
        EXPECT_EQ(url::EscapePath(c.text), c.path);
        EXPECT_EQ(url::Unescape(c.segment), c.text);
        EXPECT_EQ(url::Unescape(c.path), c.text);
    }
}

TEST(UrlEscapeTest, BrokenEscapesAndPlusStayAsTheyAre) {
    EXPECT_EQ(url::Unescape("100%"), "100%");
    EXPECT_EQ(url::Unescape("%4"), "%4");
    // "zz" is no hex pair, so its percent sign stays; decoding carries on behind it and still
    // turns %41 into 'A'.
    EXPECT_EQ(url::Unescape("%zz%41"), "%zzA");
    EXPECT_EQ(url::Unescape("a+b"), "a+b");
    EXPECT_EQ(url::Unescape("%2f%2F"), "//");
}

TEST(UrlEscapeTest, TextLongerThanOnePieceIsNotSplitInsideAnEscape) {
    // 1 MiB pieces: put escapes across the first boundary at every offset.
    for (size_t pad = (1 << 20) - 3; pad <= (1 << 20); ++pad) {
        SCOPED_TRACE(pad);
        // With a piece of P = 1 << 20 bytes, a pad of P - 3 ends %41 exactly at the boundary, P -
        // 2 splits it after "%4", P - 1 after "%", and P puts it wholly in the second piece.
        const std::string text = std::string(pad, 'x') + "%41%42" + std::string(5, 'y');
        EXPECT_EQ(url::Unescape(text), std::string(pad, 'x') + "AB" + std::string(5, 'y'));
    }
    // Escaping across pieces: each space becomes the three bytes %20, so 3 MiB grow to 9 MiB.
    const std::string spaces(3 << 20, ' ');
    EXPECT_EQ(url::EscapeSegment(spaces).size(), spaces.size() * 3);
}

}  // namespace
}  // namespace platform
