#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brondel {

// Which sound track of an alphabet clip speaks to the user: the clips carry one voice per
// language, listed by the level catalogue in track order.
struct VoiceChoice {
    int track = 0;
    // The language that track speaks; empty when the clips name none (one voice only).
    std::string language;
    // The user's language has no track of its own.
    bool fellBack = false;
};

// The track of `wanted`; else the one of `fallback` (the pack's first language); else the
// first track.
VoiceChoice ChooseVoiceTrack(const std::vector<std::string>& tracks, std::string_view wanted, std::string_view fallback);

}  // namespace brondel
