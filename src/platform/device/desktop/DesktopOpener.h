#pragma once

#include <string>

namespace platform {

// Opens a web address with the desktop's own opener (the user's browser); false when the
// desktop has none or it refused. The address is passed as one argument, never to a shell.
bool OpenWithDesktop(const std::string& url);

}  // namespace platform
