/*
 * Hands the address to SDL and treats its zero result as success.
 */
#include "platform/device/desktop/DesktopOpener.h"

#include <SDL2/SDL_misc.h>

namespace platform {

bool OpenWithDesktop(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace platform
