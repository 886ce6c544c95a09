#pragma once

#include <filesystem>
#include <string>

namespace platform {
class Logger;
}

namespace brondel {

// Makes the data folder if needed and gives it as one absolute path, fixed for the run, so
// that paths stored inside it do not depend on the working folder. A folder that holds
// other things but nothing of the app's gets a warning (a slip such as "--data-dir /").
// Empty, with `problem` set, when there is no folder to use.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& folder, platform::Logger& log, std::string& problem);

}  // namespace brondel
