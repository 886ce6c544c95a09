#pragma once

#include <optional>
#include <string>

#include "app/AppCommands.h"

namespace brondel {

// The app command that listens to the newest recording in my videos, decoded from its file:
//   app expect recording tone HZ some|none [FROM TO]
//       whether a tone of HZ sounds in the recording's sound (between FROM and TO seconds of
//       it, else the whole of it), as a microphone file of that tone would leave it.
std::optional<std::string> ExpectRecordingTone(AppLine& line);

}  // namespace brondel
