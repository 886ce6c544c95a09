/*
 * Reads, writes, renames and vets files for the rest of the program, using POSIX calls where
 * descriptors and flushing matter and std::filesystem elsewhere. Reading funnels through ReadFile,
 * which checks type and size before and after opening. Writing has two routes: WriteAllAtomic goes
 * through a temporary file, fsync and CommitRename, while WriteAll writes straight to the target.
 * Failures come back as return values, with a reason in words from ReadFile and WriteAll.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace platform::files {

// Follows links and answers false for a folder, a device or a path that cannot be examined.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

namespace {

// Closes a descriptor on every path out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno, so it must be called straight after the failing call, before anything else can
// change it.
std::string SystemError(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

bool WriteWhole(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // write may accept only part of the bytes, so the loop continues from where it stopped; a
        // call interrupted by a signal is simply repeated.
        const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (result < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(result);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

}  // namespace

FileRead ReadFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
    FileRead read;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        read.problem = errno == ENOENT ? "the file does not exist" : SystemError("the file cannot be read");
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return read;
    }
    // Non-blocking, so a file swapped for a pipe after the check cannot hang the open.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    // The second check is made on the opened descriptor, so it describes the very file that will
    // be read, even if the path was changed in between.
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
        read.problem = SystemError("the file cannot be opened");
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.problem = "it is not a regular file";
        return read;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        read.problem = "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return read;
    }
    std::string bytes;
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The file may have grown since fstat: read on, within the limit.
            if (bytes.size() >= maxBytes + 1) break;
            // The buffer may reach one byte past the limit, which is enough to prove a file too
            // large. With a limit of 10 and a file that grew from 4 to 20 bytes, the buffer goes
            // from 4 to 11, fills up, and the result is refused.
            bytes.resize(static_cast<size_t>(std::min<std::uint64_t>(maxBytes + 1, bytes.size() + 65536)));
        }
        const ssize_t result = ::read(file.fd, bytes.data() + done, bytes.size() - done);
        if (result < 0) {
            if (errno == EINTR) continue;
            read.problem = SystemError("the file cannot be read");
            return read;
        }
        if (result == 0) break;
        done += static_cast<size_t>(result);
    }
    if (done > maxBytes) {
        read.problem = "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
        return read;
    }
    // Cuts off the unused buffer, also when the file shrank after fstat. An empty file yields an
    // empty string, not a missing value.
    bytes.resize(done);
    read.bytes = std::move(bytes);
    return read;
}

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::uint64_t maxBytes) { return ReadFile(path, maxBytes).bytes; }

std::optional<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

// A failed rename leaves `to` as it was and returns false; clearing up `from` is left to the
// caller.
bool CommitRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) return false;
    SyncFolder(to.parent_path());
    return true;
}

bool WriteAllAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    // Appended to the full name, so "list.json" uses "list.json.part" in the same folder, where a
    // rename can replace the target in one step. Two writers of the same path would share this
    // name.
    temporary += ".part";
    {
        Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        if (out.fd < 0) return false;
        // The data must be flushed before the rename; otherwise a power cut could leave the final
        // name pointing at incomplete contents.
        if (!WriteWhole(out.fd, bytes) || ::fsync(out.fd) != 0) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    if (!CommitRename(temporary, path)) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool WriteAll(const std::filesystem::path& path, std::string_view bytes, std::string& problem) {
    Descriptor out{::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (out.fd < 0) {
        problem = SystemError("cannot open it");
        return false;
    }
    if (!WriteWhole(out.fd, bytes)) {
        problem = SystemError("cannot write it");
        return false;
    }
    // Takes the descriptor away from its guard so it is closed just once, here, where an error
    // reported only on closing can still be returned.
    const int fd = std::exchange(out.fd, -1);
    if (::close(fd) != 0) {
        problem = SystemError("cannot finish it");
        return false;
    }
    return true;
}

bool Delete(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (path.empty() || folder.empty()) return false;
    std::error_code error;
    // Both paths are made absolute and resolved in the same way, and parts that do not exist yet
    // are allowed. Any error counts as not inside.
    const std::filesystem::path root = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    if (error) return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) return false;
    const std::filesystem::path relative = target.lexically_relative(root);
    if (relative.empty() || relative == ".") return false;
    // Compares whole path components, not text: for the folder /data, "/data/a/../b" gives "b" and
    // is inside, while "/data2/x" gives "../data2/x" and is not.
    return *relative.begin() != "..";
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Refuses two dots anywhere, so "a..b" fails too.
    if (name.find("..") != std::string_view::npos) return false;
    // The cast to unsigned keeps bytes from 0x80 up, as in UTF-8 names, from looking negative and
    // being refused as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
    return true;
}

}  // namespace platform::files
