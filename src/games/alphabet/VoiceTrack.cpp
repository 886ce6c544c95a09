/*
 * Looks for the wanted language in the track list, then for the fallback, and otherwise settles
 * for track 0, marking both later outcomes as fellBack.
 */
#include "games/alphabet/VoiceTrack.h"

#include <algorithm>

namespace brondel {

VoiceChoice ChooseVoiceTrack(const std::vector<std::string>& tracks, std::string_view wanted, std::string_view fallback) {
    const auto position = [&tracks](std::string_view code) { return std::find(tracks.begin(), tracks.end(), code); };
    if (auto found = position(wanted); found != tracks.end()) return {static_cast<int>(found - tracks.begin()), *found, false};
    if (auto found = position(fallback); found != tracks.end()) return {static_cast<int>(found - tracks.begin()), *found, true};
    // An empty list still yields track 0, with no language.
    return {0, tracks.empty() ? std::string() : tracks.front(), true};
}

}  // namespace brondel
