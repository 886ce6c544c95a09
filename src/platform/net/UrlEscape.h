#pragma once

#include <string>
#include <string_view>

// Percent-escaping of URL text, in one place for every caller (download URLs built from
// names, file URLs turned back into paths). Served by libcurl (net/curl/CurlUrlEscape.cpp).
namespace platform::url {

// Escapes every byte but the unreserved ones (letters, digits, "-._~"), so the result is
// safe as one segment of a URL path or as a query value.
std::string EscapeSegment(std::string_view text);
// Escapes each segment of a '/'-separated path and keeps the slashes.
std::string EscapePath(std::string_view path);
// Undoes %XX escapes; a '%' not followed by two hex digits stays as it is, and "+" is
// not a space.
std::string Unescape(std::string_view text);

}  // namespace platform::url
