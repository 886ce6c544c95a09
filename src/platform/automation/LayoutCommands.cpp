/*
 * Turns one script line into a layout check: the words are validated, an optional path narrows the
 * check, and the faults become either the returned error or a text handed to the reporter.
 */
#include "platform/automation/LayoutCommands.h"

#include <fmt/format.h>

#include "platform/automation/ObjectFinder.h"

namespace platform {

std::optional<std::string> ExpectLayoutClean(Engine& engine, const std::vector<std::string>& words,
                                             const std::function<std::optional<Texture>(const DrawList&)>& paint,
                                             const LayoutReport& report) {
    constexpr const char* kUsage = "usage: expect layout clean [PATH]";
    if (words.size() < 3 || words.size() > 4 || words[1] != "layout" || words[2] != "clean") return kUsage;
    LayoutCheckOptions options;
    options.paint = paint;
    if (words.size() == 4) {
        options.under = words[3];
        // Without this lookup a mistyped path would select nothing and pass as clean, so it fails
        // here even when a reporter is set.
        if (FindObjectsByPath(engine, options.under).empty()) return fmt::format("no object at '{}'", options.under);
    }
    const std::vector<LayoutFault> faults = CheckLayout(engine, options);
    if (faults.empty()) return std::nullopt;
    std::string message = fmt::format("{} layout fault{}:", faults.size(), faults.size() == 1 ? "" : "s");
    for (const LayoutFault& fault : faults) message += "\n  " + FormatFault(fault);
    if (report) {
        report(message);
        return std::nullopt;
    }
    return message;
}

}  // namespace platform
