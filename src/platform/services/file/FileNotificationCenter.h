#pragma once

#include <filesystem>

#include "platform/services/memory/MemoryNotificationCenter.h"

namespace platform {

class Logger;

// The desktop's notification centre: what is scheduled, showing and the channels live in
// one JSON file in the app's data folder (rewritten whole, atomically, on every change),
// so reminders planned in one run are still due in the next. A desktop has no system
// that delivers them while the app is closed: the host calls DeliverDue once a frame and
// draws what falls due as a banner over the window; what fell due while the app was
// closed counts as shown (without a banner) at the next start. A missing file is an
// empty centre; a broken one is logged and started afresh.
class FileNotificationCenter final : public MemoryNotificationCenter {
public:
    FileNotificationCenter(std::filesystem::path file, Logger& log);

    const std::filesystem::path& file() const { return m_file; }

protected:
    void Changed() override;

private:
    void Load();

    std::filesystem::path m_file;
    Logger& m_log;
};

}  // namespace platform
