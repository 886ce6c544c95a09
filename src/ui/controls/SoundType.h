/*
 * Numbers the sounds and converts between value and name. Both directions rest on one switch: the
 * lookup by name tries the values in turn and compares the text the switch returns, so the
 * spelling there is the one a name has to match.
 */
#pragma once

#include <optional>
#include <string_view>

namespace brondel {

// What a control of the letter and alphabet scenes sounds like, and the music there; the
// keys of AudioManager's clips.
enum class SoundType {
    BG_MUSIC = 1,
    Click = 2,
    ClickNext = 3,
    ClickBack = 4,
    ContactMailBox = 5,
    Write = 6,
    CongratStep = 7,
    CongratFinish = 8,
    Stamp = 9,
    ClickNice = 10,
    ClickNaughty = 11,
    Bell = 12,
    FLyLetter = 13,
    DrawCircle = 14,
    EndCall = 15,
};

constexpr std::string_view SoundTypeName(SoundType type) {
    switch (type) {
    case SoundType::BG_MUSIC: return "BG_MUSIC";
    case SoundType::Click: return "Click";
    case SoundType::ClickNext: return "ClickNext";
    case SoundType::ClickBack: return "ClickBack";
    case SoundType::ContactMailBox: return "ContactMailBox";
    case SoundType::Write: return "Write";
    case SoundType::CongratStep: return "CongratStep";
    case SoundType::CongratFinish: return "CongratFinish";
    case SoundType::Stamp: return "Stamp";
    case SoundType::ClickNice: return "ClickNice";
    case SoundType::ClickNaughty: return "ClickNaughty";
    case SoundType::Bell: return "Bell";
    case SoundType::FLyLetter: return "FLyLetter";
    case SoundType::DrawCircle: return "DrawCircle";
    case SoundType::EndCall: return "EndCall";
    }
    return "?";
}

constexpr std::optional<SoundType> SoundTypeFromName(std::string_view name) {
    // The values run from 1 to 15 without gaps, so counting reaches them all; a value added at the
    // end needs this bound raised too. "EndCall" is found at 15, and an unknown name ends in
    // nullopt.
    for (int value = 1; value <= 15; ++value)
        if (SoundTypeName(static_cast<SoundType>(value)) == name) return static_cast<SoundType>(value);
    return std::nullopt;
}

}  // namespace brondel
