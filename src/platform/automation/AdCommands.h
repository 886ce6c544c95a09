#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

class SimulatedAdNetwork;

// The scenario commands on the simulated ad network (docs/automation.md):
//   ads fill|none|flaky|slow|broken  how the network answers loads from now on
//   ad close|click|fold           the user closes the full-screen ad, presses its button,
//                                 or folds the opened collapsible banner
//   expect ad KIND / expect ad-hidden KIND
//                                 KIND: interstitial, rewarded, app-open (full-screen, up
//                                 now), banner, mrec, collapsible (a view on screen)
// `words` is the whole line; the error message when the command failed.
std::optional<std::string> RunAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& words);
// Why a touch cannot reach the app: a full-screen ad covers it.
std::optional<std::string> AdCoversScreen(const SimulatedAdNetwork& network);

}  // namespace platform
