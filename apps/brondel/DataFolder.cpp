/*
 * Turns the requested folder into an existing, absolute path, or returns an empty path with the
 * reason in the problem text.
 */
#include "DataFolder.h"

#include <system_error>

#include "platform/core/Log.h"

namespace brondel {

namespace {
// What the app leaves in its data folder from the first run on.
bool HoldsAppFiles(const std::filesystem::path& folder) {
    // The error is not looked at: a name that cannot be checked counts as absent, and one name
    // found is enough.
    std::error_code error;
    for (const char* name : {"settings.sqlite3", "notifications.json", "analytics.jsonl", "device-permissions.json", "recordings"})
        if (std::filesystem::exists(folder / name, error)) return true;
    return false;
}
}  // namespace

std::filesystem::path PrepareDataFolder(const std::filesystem::path& folder, platform::Logger& log, std::string& problem) {
    std::error_code error;
    if (folder.empty()) {
        problem = "The data folder cannot be empty";
        return {};
    }
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem = "Cannot create the data folder " + folder.string() + ": " + error.message();
        return {};
    }
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    // Both calls above write to the same error code, so the outer one can clear a failure of the
    // inner; the test for an empty path catches that case.
    if (error || resolved.empty()) {
        problem = "Cannot resolve the data folder " + folder.string() + ": " + error.message();
        return {};
    }
    // If the folder cannot be listed, only the warning is skipped; the path is still returned.
    const bool empty = std::filesystem::is_empty(resolved, error);
    if (!error && !empty && !HoldsAppFiles(resolved))
        log.Warning("The data folder {} holds other files and none of the app's; the app's files are written beside them.",
                    resolved.string());
    return resolved;
}

}  // namespace brondel
