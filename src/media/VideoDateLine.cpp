/*
 * Rewrites a stored date and length line in the user's language. VideoDateLine splits the text at
 * the first separator, ParseDate checks the date half, and LengthPart carries surplus seconds into
 * minutes in the other half. The parsing helpers answer nullopt for a malformed part, and the
 * caller then falls back to the stored text.
 */
#include "media/VideoDateLine.h"

#include <charconv>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "data/StringTable.h"
#include "platform/core/Engine.h"
#include "platform/services/Localization.h"

namespace brondel {

namespace {

struct Date {
    int month = 0, day = 0, year = 0;
};

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "7a" stops early and is refused, as are empty text and a
    // value too large for int. A leading minus is accepted, so callers check the range themselves.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "M-D-YYYY", as the recorder writes it.
std::optional<Date> ParseDate(std::string_view text) {
    const size_t first = text.find('-');
    // Without a first hyphen the second search is skipped and npos carried over, so one test below
    // covers both cases.
    const size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto month = Number(text.substr(0, first));
    const auto day = Number(text.substr(first + 1, second - first - 1));
    const auto year = Number(text.substr(second + 1));
    // The day is held to 1 to 31 whatever the month. The month's range matters later, as it picks
    // the month_01 to month_12 key.
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31 || *year < 1) return std::nullopt;
    return Date{*month, *day, *year};
}

// The length after the date: older versions wrote every second into the seconds field
// ("00:75"), which reads as minutes and seconds once carried over ("01:15").
std::string LengthPart(const std::string& rest) {
    constexpr std::string_view kSeparator = " | ";
    if (!rest.starts_with(kSeparator)) return rest;
    const std::string_view length = std::string_view(rest).substr(kSeparator.size());
    const size_t colon = length.find(':');
    if (colon == std::string_view::npos) return rest;
    const auto minutes = Number(length.substr(0, colon));
    const auto seconds = Number(length.substr(colon + 1));
    // Seconds below 60 need no carrying, so "00:05" goes back untouched.
    if (!minutes || !seconds || *minutes < 0 || *seconds < 60) return rest;
    // For "02:130" the total is 2 * 60 + 130 = 250, which gives 250 / 60 = 4 and 250 % 60 = 10,
    // written "04:10".
    const int total = *minutes * 60 + *seconds;
    return fmt::format("{}{:02}:{:02}", kSeparator, total / 60, total % 60);
}

}  // namespace

std::string VideoDateLine(platform::Engine& engine, const std::string& stored) {
    constexpr std::string_view kSeparator = " | ";
    const size_t split = stored.find(kSeparator);
    // With no separator split is npos and substr takes the whole line, so a date without a length
    // still parses.
    const std::optional<Date> date = ParseDate(std::string_view(stored).substr(0, split));
    if (!date) return stored;
    const std::string rest = LengthPart(split == std::string::npos ? std::string() : stored.substr(split));

    platform::Localization& texts = platform::Localization::Of(engine);
    const std::string monthKey = fmt::format("month_{:02}", date->month);
    const std::string month = texts.GetString(kStringTable, monthKey);
    constexpr std::string_view kPatternKey = "date_day_month_year";
    const std::string pattern = texts.GetString(kStringTable, kPatternKey);
    // Without the tables (a broken pack) the keys come back; ISO order reads the same everywhere.
    if (month == monthKey || pattern == kPatternKey) return fmt::format("{:04}-{:02}-{:02}{}", date->year, date->month, date->day, rest);
    // The arguments are day, month name and year in that order; the pattern from the string table
    // decides where each one lands.
    return platform::FormatPositional(pattern, {std::to_string(date->day), month, std::to_string(date->year)}) + rest;
}

}  // namespace brondel
