/*
 * Pairs each button sound type with its name, in both directions. ButtonTypeFromName has no table
 * of its own: it walks kAllButtonTypes and compares against ButtonTypeName, so a new type needs an
 * entry in the enum, the list and the switch before it can be found by name.
 */
#pragma once

#include <optional>
#include <string_view>

namespace brondel {

// What a button's click sounds like; also the key of SoundManager's effects. The gaps in
// the numbering are kept, as stored and authored values use these numbers.
enum class ButtonType {
    Normal = 0,
    Tab = 1,
    Other = 4,
    Click = 5,
    endCall = 6,
    message = 7,
    ring = 8,
    sendMessage = 9,
    longEndCall = 10,
    typing = 11,
    WrongAns = 12,
    RightAns = 13,
    Conffeti = 14,
};

inline constexpr ButtonType kAllButtonTypes[] = {
    ButtonType::Normal,   ButtonType::Tab,      ButtonType::Other,       ButtonType::Click,       ButtonType::endCall,
    ButtonType::message,  ButtonType::ring,     ButtonType::sendMessage, ButtonType::longEndCall, ButtonType::typing,
    ButtonType::WrongAns, ButtonType::RightAns, ButtonType::Conffeti,
};

constexpr std::string_view ButtonTypeName(ButtonType type) {
    switch (type) {
    case ButtonType::Normal: return "Normal";
    case ButtonType::Tab: return "Tab";
    case ButtonType::Other: return "Other";
    case ButtonType::Click: return "Click";
    case ButtonType::endCall: return "endCall";
    case ButtonType::message: return "message";
    case ButtonType::ring: return "ring";
    case ButtonType::sendMessage: return "sendMessage";
    case ButtonType::longEndCall: return "longEndCall";
    case ButtonType::typing: return "typing";
    case ButtonType::WrongAns: return "WrongAns";
    case ButtonType::RightAns: return "RightAns";
    case ButtonType::Conffeti: return "Conffeti";
    }
    // Reached only by a number without an enumerator, such as 2 or 3 cast to the type.
    return "?";
}

constexpr std::optional<ButtonType> ButtonTypeFromName(std::string_view name) {
    // The match is exact, case included: "endCall" gives the type numbered 6, while "EndCall"
    // matches nothing and gives an empty optional.
    for (ButtonType type : kAllButtonTypes)
        if (ButtonTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace brondel
