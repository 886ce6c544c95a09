#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace brondel {

// Scenario commands that look at what the app did to the phone, for the settings'
// switches ("app ..."):
//   app mark                               starts a new span: forgets the mixer's record
//                                          and notes how far the log has got.
//   app expect sound none|some             whether any effect started since the mark (the
//                                          music players' songs are not effects).
//   app expect vibration none|some         whether the phone vibrated since the mark.
//   app expect torch none|some             whether the torch lit since the mark.
//   app expect record FIELD VALUE          the stored user record holds FIELD = VALUE.
//   app sounds                             logs what started in the mixer since the mark.
// Empty when `words` is none of them; otherwise the command's result (an error message
// when it failed).
std::optional<std::optional<std::string>> RunEffectCommand(platform::Engine& engine, const std::vector<std::string>& words);

}  // namespace brondel
