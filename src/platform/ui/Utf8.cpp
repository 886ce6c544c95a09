/*
 * Splits UTF-8 text into code points and builds the other string operations on that. SequenceAt
 * checks one position, Split walks the text with it and skips bytes that start no valid sequence,
 * and the rest count or rejoin the pieces. Results that are joined again therefore contain valid
 * sequences only.
 */
#include "platform/ui/Utf8.h"

namespace platform::utf8 {

namespace {
// Length of the valid sequence at `i`, or 0.
size_t SequenceAt(std::string_view s, size_t i) {
    // Plain char may be signed, which would break the comparison with 0x80 and the bit work below.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    size_t length = 0;
    char32_t cp = 0;
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by sequence length, this is the smallest code point that needs that many bytes. The
    // bytes C0 80 decode to 0, below 0x80, and are refused as overlong; E2 82 AC gives 0x20AC,
    // above 0x800, and passes.
    constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}
}  // namespace

std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> points;
    for (size_t i = 0; i < text.size();) {
        const size_t n = SequenceAt(text, i);
        if (n == 0) {
            // Steps over one byte, not the length the lead byte announced, so in E2 82 41 the
            // valid 41 is still found.
            ++i;
            continue;
        }
        // The pieces are views into the caller's buffer, which must outlive them.
        points.push_back(text.substr(i, n));
        i += n;
    }
    return points;
}

size_t Length(std::string_view text) { return Split(text).size(); }

std::string Truncate(std::string_view text, size_t count) {
    std::string out;
    for (std::string_view p : Split(text)) {
        if (count-- == 0) break;
        out += p;
    }
    return out;
}

std::string DropLast(std::string_view text) {
    std::vector<std::string_view> points = Split(text);
    if (!points.empty()) points.pop_back();
    std::string out;
    for (std::string_view p : points) out += p;
    return out;
}

// The largest size_t is more than any text can hold, so Truncate never reaches its limit and just
// drops the invalid bytes.
std::string Sanitize(std::string_view text) { return Truncate(text, static_cast<size_t>(-1)); }

}  // namespace platform::utf8
