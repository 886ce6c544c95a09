// libcurl serves the URL escaping of net/UrlEscape.h: curl_easy_escape escapes every byte
// but the unreserved ones and curl_easy_unescape decodes %XX. Both run without a transfer
// handle and touch no global state, so any thread may call them.

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "platform/net/UrlEscape.h"

namespace platform::url {

namespace {

struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
};
using CurlText = std::unique_ptr<char, CurlFree>;

// libcurl takes lengths as int; longer text is handled in pieces that end on a byte.
constexpr size_t kMaxPiece = 1 << 20;

}  // namespace

std::string EscapeSegment(std::string_view text) {
    std::string out;
    for (size_t start = 0; start < text.size(); start += kMaxPiece) {
        const std::string_view piece = text.substr(start, kMaxPiece);
        CurlText escaped(curl_easy_escape(nullptr, piece.data(), static_cast<int>(piece.size())));
        if (!escaped) throw std::bad_alloc();
        out += escaped.get();
    }
    return out;
}

std::string EscapePath(std::string_view path) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        out += EscapeSegment(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    // A piece must not split an escape, so it ends before a '%' close to its end.
    size_t start = 0;
    while (start < text.size()) {
        size_t length = std::min(kMaxPiece, text.size() - start);
        if (start + length < text.size()) {
            const size_t percent = text.rfind('%', start + length - 1);
            if (percent != std::string_view::npos && percent + 2 >= start + length && percent > start) length = percent - start;
        }
        int decodedLength = 0;
        CurlText decoded(curl_easy_unescape(nullptr, text.data() + start, static_cast<int>(length), &decodedLength));
        if (!decoded) throw std::bad_alloc();
        out.append(decoded.get(), static_cast<size_t>(decodedLength));
        start += length;
    }
    return out;
}

}  // namespace platform::url
