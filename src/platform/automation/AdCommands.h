#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class AdOverlay;
class SimulatedAdNetwork;

// The scenario commands on the simulated ad network (docs/automation.md):
//   ads fill|none|flaky|slow|broken  how the network answers loads from now on
//   ad close|click|fold           the user closes the full-screen ad, presses its button,
//                                 or folds the opened collapsible banner
//   expect ad KIND / expect ad-hidden KIND
//                                 KIND: interstitial, rewarded, app-open (full-screen, up
//                                 now), banner, mrec, collapsible (a view on screen;
//                                 collapsible: opened large), folded (the collapsible
//                                 banner folded into its strip)
// `words` is the whole line; the error message when the command failed.
std::optional<std::string> RunAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& words);
// What the ads put on screen, for `dump`: the full-screen ad up (or null) and each view on
// screen with its kind and rectangle in screen pixels (origin lower left, y up), the
// opened collapsible banner with its fold control.
nlohmann::ordered_json DumpAds(const AdOverlay& overlay);
// Why a touch cannot reach the app: a full-screen ad covers it.
std::optional<std::string> AdCoversScreen(const SimulatedAdNetwork& network);

}  // namespace platform
