#pragma once

#include <optional>
#include <string>

#include "app/AppCommands.h"

namespace brondel {

// The app commands that look at what the app did to the phone, for the settings' switches:
//   app mark                        starts a new span: forgets the mixer's record and notes
//                                   how far the log has got.
//   app sounds                      logs what started in the mixer since the mark.
//   app expect sound|vibration|torch none|some
//                                   whether an effect started (songs are not effects), the
//                                   phone vibrated or the torch lit since the mark.
//   app expect record FIELD VALUE   the stored user record holds FIELD = VALUE.
std::optional<std::string> MarkEffects(AppLine& line);
std::optional<std::string> LogSounds(AppLine& line);
std::optional<std::string> ExpectEffect(AppLine& line);
std::optional<std::string> ExpectRecord(AppLine& line);

}  // namespace brondel
