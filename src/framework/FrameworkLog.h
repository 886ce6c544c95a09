#pragma once

#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace brondel {

// The framework's own logger: quiet unless core logging is switched on, except for the
// lines it forces (a missing or duplicated singleton).
struct FrameworkLog {
    bool coreLoggingEnabled = false;

    static FrameworkLog& Get() { return platform::Engine::Current()->State<FrameworkLog>(); }
    static void Log(std::string_view text) {
        if (Get().coreLoggingEnabled) platform::Engine::Current()->Log().Info(text);
    }
    static void ForceError(std::string_view text) { platform::Engine::Current()->Log().Error(text); }
};

}  // namespace brondel
