#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

// The code points of a UTF-8 string, each as its own byte sequence. Invalid bytes
// (stray continuation bytes, truncated or overlong sequences, surrogates) are dropped, so
// text from a keyboard or a file can never leave a broken sequence behind.
std::vector<std::string_view> Split(std::string_view text);
size_t Length(std::string_view text);
// The first `count` code points.
std::string Truncate(std::string_view text, size_t count);
// The text without its last code point.
std::string DropLast(std::string_view text);
// The valid code points of a string, joined again.
std::string Sanitize(std::string_view text);

}  // namespace platform::utf8
