// A 50 MB download over loopback through the app's web client (libcurl on its worker,
// the body streamed to a file) beside the curl command line fetching the same URL to a
// file. Prints wall time of each, their ratio, and the client's peak memory above the
// process's idle peak. The server runs in a child process, so its memory is not counted.
// The client also waits until the file is on the disk (fsync) before a download counts as
// done, which the command line does not; so the command line is timed once more with an
// fsync of its file after it, the same durable work done bare.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/net/curl/CurlWebClient.h"
#include "platform/storage/Files.h"

namespace {

constexpr std::size_t kBodyBytes = 50u * 1000 * 1000;
constexpr int kRounds = 5;
constexpr double kMemoryLimitMiB = 8.0;
constexpr double kTimeRatioLimit = 1.2;

// The process's peak resident memory so far (VmHWM), in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Serves kBodyBytes at /clip.mp4 from a child process; the body is made block by block.
pid_t StartServer(int& port) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        httplib::Server server;
        const std::string block(1 << 16, 'v');
        server.Get("/clip.mp4", [&block](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(kBodyBytes, "video/mp4", [&block](size_t offset, size_t length, httplib::DataSink& sink) {
                const size_t size = std::min({length, block.size(), kBodyBytes - offset});
                return sink.write(block.data(), size);
            });
        });
        const int bound = server.bind_to_any_port("127.0.0.1");
        if (write(pipeEnds[1], &bound, sizeof bound) != sizeof bound) _exit(1);
        close(pipeEnds[1]);
        server.listen_after_bind();
        _exit(0);
    }
    close(pipeEnds[1]);
    const bool got = read(pipeEnds[0], &port, sizeof port) == sizeof port;
    close(pipeEnds[0]);
    return got ? child : -1;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The command line's wall time, and in `durable` that time with the file's fsync after it.
double RunCurlCommand(const std::string& url, const std::filesystem::path& file, double& durable) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execlp("curl", "curl", "--silent", "--show-error", "--fail", "--output", file.c_str(), url.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    const int fd = open(file.c_str(), O_RDONLY);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    durable = Seconds(std::chrono::steady_clock::now() - start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && synced ? seconds : -1.0;
}

// What starting the command line costs (process, dynamic libraries, curl's own set-up),
// which the in-process client never pays: the same binary asked only for its version.
double RunCurlStart() {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
        execlp("curl", "curl", "--version", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Seconds(std::chrono::steady_clock::now() - start) : -1.0;
}

double RunClient(platform::CurlWebClient& client, const std::string& url, const std::filesystem::path& file, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    platform::DownloadOptions options;
    options.file = file;
    auto request = client.Download(url, options);
    // The app polls once a frame; so does this loop.
    while (!request->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double seconds = Seconds(std::chrono::steady_clock::now() - start);
    ok = request->Succeeded() && request->FileBytes() == kBodyBytes;
    return seconds;
}

}  // namespace

int main() {
    int port = 0;
    const pid_t server = StartServer(port);
    if (server <= 0) {
        std::fprintf(stderr, "the loopback server could not start\n");
        return 1;
    }
    const std::string url = fmt::format("http://127.0.0.1:{}/clip.mp4", port);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("download-bench-{}", getpid());
    std::filesystem::create_directories(folder);

    platform::Logger log;
    log.SetMinimumLevel(platform::LogLevel::Warning);
    platform::CurlWebClient client(log);
    // Idle: the client and its worker are up, nothing is being fetched yet.
    const long idleKiB = PeakKiB();

    double best = 1e9, bestCurl = 1e9, bestDurableCurl = 1e9, bestStart = 1e9;
    bool allOk = true;
    for (int round = 0; round < kRounds; ++round) {
        bool ok = false;
        best = std::min(best, RunClient(client, url, folder / "client.part", ok));
        allOk = allOk && ok;
        double durable = 0;
        const double curl = RunCurlCommand(url, folder / "curl.out", durable);
        if (curl < 0) {
            allOk = false;
        } else {
            bestCurl = std::min(bestCurl, curl);
            bestDurableCurl = std::min(bestDurableCurl, durable);
        }
        if (const double started = RunCurlStart(); started >= 0) bestStart = std::min(bestStart, started);
    }
    const double peakOverIdleMiB = static_cast<double>(PeakKiB() - idleKiB) / 1024.0;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(folder);

    const double ratio = best / bestCurl;
    std::printf("50 MB download over loopback, best of %d rounds\n", kRounds);
    std::printf("  app web client (streamed to a file): %.3f s\n", best);
    std::printf("  curl command line (to a file):       %.3f s\n", bestCurl);
    std::printf("  wall time ratio:                     %.2f (goal at most %.1f)\n", ratio, kTimeRatioLimit);
    std::printf("  curl command line, then its file's fsync: %.3f s (ratio %.2f)\n", bestDurableCurl, best / bestDurableCurl);
    if (bestStart < bestCurl)
        std::printf("  curl command line less its own start (%.3f s): %.3f s (ratio %.2f)\n", bestStart, bestCurl - bestStart,
                    best / (bestCurl - bestStart));
    std::printf("  peak memory over idle:               %.2f MiB (goal at most %.0f MiB)\n", peakOverIdleMiB, kMemoryLimitMiB);
    if (!allOk) {
        std::printf("  a transfer failed\n");
        return 1;
    }
    return ratio <= kTimeRatioLimit && peakOverIdleMiB <= kMemoryLimitMiB ? 0 : 2;
}
