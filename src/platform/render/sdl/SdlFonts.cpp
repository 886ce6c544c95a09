// The font cache behind both SDL renderers and DefaultFontMetrics. Chosen whenever text is
// measured or drawn; without the font file the approximate metrics stand in.

#include "platform/render/sdl/SdlFonts.h"

#include <cstdio>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "platform/render/TextLayout.h"

namespace platform {

namespace {
constexpr const char* kSansFamily = "DejaVu Sans";
constexpr const char* kHandFamily = "Dancing Script";
// Metrics are taken at one size and scaled, so that they do not depend on hinting at the
// size a label happens to be drawn.
constexpr int kMetricsSize = 64;

// Held by OpenRendererFont for the whole lookup and open, so two threads asking for the same key
// cannot both open it and lose one handle.
std::mutex g_fontsMutex;

// Closed at exit, so the font library's memory is returned like everything else.
struct FontCache {
    bool initialised = false;
    bool warned = false;
    bool warnedHand = false;
    bool usedFontconfig = false;
    std::map<std::tuple<int, bool, FontFace>, TTF_Font*> fonts;
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (initialised) TTF_Quit();
        // fontconfig keeps its configuration for the process; handed back like the rest.
        if (usedFontconfig) FcFini();
    }
};
FontCache g_fontCache;

class TtfFontMetrics final : public FontMetrics {
public:
    float Advance(std::string_view utf8, float fontSize, bool bold) const override {
        return AdvanceIn(FontFace::Sans, utf8, fontSize, bold);
    }
    float LineHeight(float fontSize) const override { return LineHeightIn(FontFace::Sans, fontSize); }
    float AdvanceIn(FontFace face, std::string_view utf8, float fontSize, bool bold) const override {
        if (utf8.empty()) return 0;
        TTF_Font* font = OpenRendererFont(kMetricsSize, bold, face);
        if (!font) return m_fallback.Advance(utf8, fontSize, bold);
        int width = 0, height = 0;
        // A string_view need not end in a zero byte, which TTF_SizeUTF8 relies on; the copy adds
        // it.
        const std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return m_fallback.Advance(utf8, fontSize, bold);
        // For example, 320 pixels measured at size 64 become 320 * 16 / 64 = 80 at font size 16.
        return static_cast<float>(width) * fontSize / kMetricsSize;
    }
    // Takes the regular weight whatever the text uses, so bold and regular runs share one line
    // height.
    float LineHeightIn(FontFace face, float fontSize) const override {
        TTF_Font* font = OpenRendererFont(kMetricsSize, false, face);
        if (!font) return m_fallback.LineHeight(fontSize);
        return static_cast<float>(TTF_FontLineSkip(font)) * fontSize / kMetricsSize;
    }

private:
    ApproximateFontMetrics m_fallback;
};
}  // namespace

namespace {
// The file fontconfig holds for the family in that weight, wherever the system keeps its
// fonts. Empty when the family is not installed: fontconfig would otherwise hand back its
// nearest substitute, and the handwriting must then fall back to the interface font.
std::string FindFontFile(const char* family, bool bold) {
    g_fontCache.usedFontconfig = true;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    if (match) {
        FcChar8* foundFamily = nullptr;
        FcChar8* foundFile = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
            FcStrCmpIgnoreCase(foundFamily, reinterpret_cast<const FcChar8*>(family)) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &foundFile) == FcResultMatch)
            file = reinterpret_cast<const char*>(foundFile);
        FcPatternDestroy(match);
    }
    return file;
}

TTF_Font* OpenFamily(const char* family, bool bold, int pixelSize) {
    static std::map<std::pair<std::string, bool>, std::string> files;
    auto [it, added] = files.try_emplace({family, bold});
    if (added) {
        it->second = FindFontFile(family, bold);
        // A family without a bold file is drawn in its regular one, as before.
        if (it->second.empty() && bold) it->second = FindFontFile(family, false);
    }
    return it->second.empty() ? nullptr : TTF_OpenFont(it->second.c_str(), pixelSize);
}
}  // namespace

TTF_Font* OpenRendererFont(int pixelSize, bool bold, FontFace face) {
    std::lock_guard lock(g_fontsMutex);
    bool& initialised = g_fontCache.initialised;
    bool& warned = g_fontCache.warned;
    auto& fonts = g_fontCache.fonts;
    if (!initialised) {
        if (TTF_Init() != 0) {
            if (!warned) std::fprintf(stderr, "Cannot start the font library: %s\n", TTF_GetError());
            warned = true;
            return nullptr;
        }
        initialised = true;
    }
    pixelSize = pixelSize < 1 ? 1 : pixelSize;
    auto key = std::make_tuple(pixelSize, bold, face);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (face == FontFace::Handwriting) {
        font = OpenFamily(kHandFamily, bold, pixelSize);
        if (!font && !g_fontCache.warnedHand) {
            std::fprintf(stderr, "Cannot open the Dancing Script font (fonts-dancingscript); handwriting uses DejaVu Sans\n");
            g_fontCache.warnedHand = true;
        }
    }
    if (!font) font = OpenFamily(kSansFamily, bold, pixelSize);
    if (!font && !warned) {
        std::fprintf(stderr, "Cannot open the DejaVu Sans font (fonts-dejavu-core); texts use approximate metrics\n");
        warned = true;
    }
    fonts[key] = font;
    return font;
}

const FontMetrics& DefaultFontMetrics() {
    static const TtfFontMetrics metrics;
    return metrics;
}

}  // namespace platform
