#pragma once

#include <filesystem>

namespace platform {

// An advisory lock on a file of a folder, held for as long as this lives: a running app
// says so to a helper started beside it (the system's timer delivering notifications), and
// the lock goes with the process however it ends, a kill included.
class FolderLock {
public:
    // Takes the lock without waiting; held() is false when another process has it.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

}  // namespace platform
