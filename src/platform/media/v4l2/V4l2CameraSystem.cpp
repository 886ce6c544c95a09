// Webcams on Linux. libv4l2 converts whatever the device delivers (YUYV, MJPEG, ...) into
// RGB24; a worker thread captures and turns frames into RGBA, and Update hands the newest one
// to the texture. The host picks this backend when the machine has a capture device and
// falls back to the synthetic cameras when Devices() is empty. A webcam faces its user, so
// every device is reported as front-facing.
#include "platform/media/v4l2/V4l2CameraSystem.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/mman.h>

namespace platform {

namespace {

// Repeats a call that a signal interrupted, so callers see only real failures. It goes through
// v4l2_ioctl because the conversion to RGB24 happens inside libv4l2, which a plain ioctl on the
// same descriptor would bypass.
int Ioctl(int fd, unsigned long request, void* argument) {
    int result;
    do {
        result = v4l2_ioctl(fd, request, argument);
    } while (result == -1 && errno == EINTR);
    return result;
}

// The number in "video12", or -1 for any other name.
int DeviceNumber(const std::string& name) {
    // The prefix test comes first because begin() + 5 is valid only for names of at least five
    // characters. A bare "video" is refused here, as all_of would accept its empty rest.
    if (name.rfind("video", 0) != 0 || name.size() == 5 ||
        !std::all_of(name.begin() + 5, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(name.substr(5));
}

// Captures on a worker thread and shows on the caller's. Play starts Capture, which opens the
// device, has Start set up the buffers and runs Loop until m_stop is set or an error occurs. Loop
// converts pictures and leaves the newest in m_frame under m_frameMutex; Update swaps it into the
// texture. The worker never touches the texture, so its users need no lock against capturing. Stop
// joins the worker, after which the device is closed and can be opened again.
class V4l2CameraFeed final : public CameraFeed {
public:
    V4l2CameraFeed(Logger& logger, std::string name, std::filesystem::path path, int width, int height, double framesPerSecond)
        : m_logger(logger),
          m_name(std::move(name)),
          m_path(std::move(path)),
          m_width(std::max(1, width)),
          m_height(std::max(1, height)),
          m_framesPerSecond(framesPerSecond),
          m_texture(std::make_shared<platform::Texture>(kCameraPlaceholderSize, kCameraPlaceholderSize)) {}

    // The worker uses this object's members, so it must be joined before they go; destroying a
    // std::thread that is still joinable would also end the program.
    ~V4l2CameraFeed() override { Stop(); }

    const std::string& DeviceName() const override { return m_name; }

    void Play() override {
        // A worker that ended by itself after an error is still joinable, so a new attempt needs a
        // Stop first.
        if (m_worker.joinable()) {
            return;
        }
        // Must be cleared before the thread starts, or the worker could see the flag of the
        // previous Stop and leave at once.
        m_stop = false;
        m_playing = true;
        m_worker = std::thread([this] { Capture(); });
    }

    void Stop() override {
        m_playing = false;
        if (m_worker.joinable()) {
            m_stop = true;
            // Waits for the worker to notice the flag. Loop looks at it at least every 100 ms
            // while no frames arrive, so this call can block for about that long, plus the time to
            // shut the device down.
            m_worker.join();
        }
    }

    bool IsPlaying() const override { return m_playing; }
    int Width() const override { return m_texture->width; }
    int Height() const override { return m_texture->height; }
    int RotationAngle() const override { return 0; }
    bool VerticallyMirrored() const override { return false; }
    std::shared_ptr<platform::Texture> Texture() const override { return m_texture; }

    void Update(double) override {
        std::lock_guard lock(m_frameMutex);
        if (!m_frameReady) {
            return;
        }
        m_frameReady = false;
        m_texture->width = m_frameWidth;
        m_texture->height = m_frameHeight;
        // Swapping avoids copying a picture under the lock. The texture's old storage goes to
        // m_frame and from there back to the worker, which resizes it before writing, so its old
        // size does not matter.
        m_texture->rgba.swap(m_frame);
        m_texture->opaque = true;  // the converter writes 255 into every alpha byte
        ++m_texture->version;
    }

private:
    struct Buffer {
        // MAP_FAILED marks a buffer that was never mapped, so Capture can clean up after a Start
        // that failed halfway.
        void* start = MAP_FAILED;
        size_t length = 0;
    };

    // The message includes errno, so call it straight after the call that failed, before another
    // one can change it.
    void Fail(const std::string& what) { m_logger.Error("Camera: '{}' ({}): {}: {}", m_name, m_path.string(), what, std::strerror(errno)); }

    void Capture() {
        // Non-blocking, so that taking a buffer fails with EAGAIN instead of holding the worker
        // where it could not see m_stop.
        const int fd = v4l2_open(m_path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            Fail("cannot open the device");
            return;
        }
        std::vector<Buffer> buffers;
        if (Start(fd, buffers)) {
            Loop(fd, buffers);
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(fd, VIDIOC_STREAMOFF, &type);
        }
        // Reached after a failed Start as well, which is why Start leaves the cleanup to this
        // place. The order is streaming off, buffers unmapped, device closed.
        for (const Buffer& buffer : buffers) {
            if (buffer.start != MAP_FAILED) {
                v4l2_munmap(buffer.start, buffer.length);
            }
        }
        v4l2_close(fd);
    }

    // Follows the order V4L2 expects: format, frame rate, buffer request, mapping and queueing of
    // each buffer, then streaming on. The buffers are handed out through the parameter even on
    // failure, so the caller can unmap those already made.
    bool Start(int fd, std::vector<Buffer>& buffers) {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = static_cast<uint32_t>(m_width);
        format.fmt.pix.height = static_cast<uint32_t>(m_height);
        format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        if (Ioctl(fd, VIDIOC_S_FMT, &format) < 0) {
            // EBUSY here is the usual sign of a device that another feed is using.
            Fail("cannot set the picture format");
            return false;
        }
        // The driver may change the request and still report success, so the format it wrote back
        // is what counts; the size is taken from there too and may differ from the one asked for.
        if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24) {
            m_logger.Error("Camera: '{}' cannot deliver RGB pictures", m_name);
            return false;
        }
        m_captureWidth = static_cast<int>(format.fmt.pix.width);
        m_captureHeight = static_cast<int>(format.fmt.pix.height);
        // A row can be longer than its pixels because of padding. The lower bound of width * 3
        // covers a driver that reports a smaller value, such as 0.
        m_captureStride = std::max<int>(static_cast<int>(format.fmt.pix.bytesperline), m_captureWidth * 3);
        if (m_framesPerSecond > 0.0) {
            v4l2_streamparm parameters{};
            parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            // Time per frame as a fraction, scaled by 1000 to keep fractional rates: 7.5 frames
            // per second becomes 1000/7500 s.
            parameters.parm.capture.timeperframe.numerator = 1000;
            parameters.parm.capture.timeperframe.denominator = static_cast<uint32_t>(m_framesPerSecond * 1000.0);
            Ioctl(fd, VIDIOC_S_PARM, &parameters);  // A rate the device cannot do is not fatal.
        }
        v4l2_requestbuffers request{};
        request.count = 4;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd, VIDIOC_REQBUFS, &request) < 0 || request.count == 0) {
            Fail("cannot get capture buffers");
            return false;
        }
        // The driver may grant another number of buffers than the four requested, so the granted
        // count sets the size.
        buffers.resize(request.count);
        for (uint32_t i = 0; i < request.count; ++i) {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = i;
            if (Ioctl(fd, VIDIOC_QUERYBUF, &buffer) < 0) {
                Fail("cannot query a capture buffer");
                return false;
            }
            buffers[i].length = buffer.length;
            buffers[i].start = v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
            // Each buffer is queued at once, since the driver can fill only queued buffers and
            // needs some before streaming starts.
            if (buffers[i].start == MAP_FAILED || Ioctl(fd, VIDIOC_QBUF, &buffer) < 0) {
                Fail("cannot map a capture buffer");
                return false;
            }
        }
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Ioctl(fd, VIDIOC_STREAMON, &type) < 0) {
            Fail("cannot start streaming");
            return false;
        }
        return true;
    }

    void Loop(int fd, const std::vector<Buffer>& buffers) {
        std::vector<uint8_t> converted;
        while (!m_stop) {
            pollfd waiting{fd, POLLIN, 0};
            // The timeout bounds how long a silent camera can delay the check of m_stop. Both a
            // timeout and a signal lead back to that check.
            const int ready = poll(&waiting, 1, 100);
            if (ready < 0 && errno != EINTR) {
                Fail("waiting for a frame failed");
                return;
            }
            if (ready <= 0) {
                continue;
            }
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            if (Ioctl(fd, VIDIOC_DQBUF, &buffer) < 0) {
                if (errno == EAGAIN) {
                    continue;
                }
                Fail("the device stopped delivering frames");
                return;
            }
            const auto* source = static_cast<const uint8_t*>(buffers[buffer.index].start);
            const size_t needed = static_cast<size_t>(m_captureStride) * static_cast<size_t>(m_captureHeight);
            // Skips pictures that arrive incomplete. The padding after the last row may be absent:
            // for 640x480 with a stride of 2048, 983040 - 128 = 982912 bytes are enough. A skipped
            // buffer is still queued again below.
            if (buffer.bytesused >= needed - static_cast<size_t>(m_captureStride - m_captureWidth * 3)) {
                converted.resize(static_cast<size_t>(m_captureWidth) * static_cast<size_t>(m_captureHeight) * 4);
                for (int y = 0; y < m_captureHeight; ++y) {
                    const uint8_t* in = source + static_cast<size_t>(y) * static_cast<size_t>(m_captureStride);
                    uint8_t* out = converted.data() + static_cast<size_t>(y) * static_cast<size_t>(m_captureWidth) * 4;
                    for (size_t x = 0; x < static_cast<size_t>(m_captureWidth); ++x) {
                        out[x * 4] = in[x * 3];
                        out[x * 4 + 1] = in[x * 3 + 1];
                        out[x * 4 + 2] = in[x * 3 + 2];
                        out[x * 4 + 3] = 255;
                    }
                }
                // Locked only after the conversion, so Update does not wait for it. A picture that
                // Update has not fetched yet is replaced, which keeps the delay short when the
                // caller is slower than the camera.
                std::lock_guard lock(m_frameMutex);
                m_frame.swap(converted);
                m_frameWidth = m_captureWidth;
                m_frameHeight = m_captureHeight;
                m_frameReady = true;
            }
            // Gives the buffer back to the driver, after the last read from source. Without this
            // the driver would run out of buffers and the frames would stop.
            Ioctl(fd, VIDIOC_QBUF, &buffer);
        }
    }

    Logger& m_logger;
    std::string m_name;
    std::filesystem::path m_path;
    int m_width;
    int m_height;
    double m_framesPerSecond;
    std::shared_ptr<platform::Texture> m_texture;
    bool m_playing = false;
    // Atomic because the caller sets it while the worker reads it; m_playing needs no such care,
    // as the worker does not use it.
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
    // The negotiated size and row length. Start writes them and Loop reads them, both on the
    // worker, so they need no lock; Update gets the size through m_frameWidth and m_frameHeight.
    int m_captureWidth = 0;
    int m_captureHeight = 0;
    int m_captureStride = 0;
    std::mutex m_frameMutex;
    std::vector<uint8_t> m_frame;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    bool m_frameReady = false;
};

}  // namespace

V4l2CameraSystem::V4l2CameraSystem(Logger& logger, std::filesystem::path deviceFolder)
    : m_logger(logger), m_deviceFolder(std::move(deviceFolder)) {}

// Opens every candidate briefly to ask what it can do. Nodes that cannot be opened are left out
// silently, and a missing folder gives an empty list, as the error code keeps the iterator from
// throwing.
std::vector<V4l2CameraSystem::Entry> V4l2CameraSystem::Scan() const {
    std::vector<std::pair<int, std::filesystem::path>> candidates;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_deviceFolder, error)) {
        const int number = DeviceNumber(entry.path().filename().string());
        if (number >= 0) {
            candidates.emplace_back(number, entry.path());
        }
    }
    // Sorts by number, so video2 comes before video10, which an order by name would reverse. The
    // first entry is the one Open falls back to.
    std::sort(candidates.begin(), candidates.end());
    std::vector<Entry> entries;
    for (const auto& [number, path] : candidates) {
        std::error_code statusError;
        if (!std::filesystem::is_character_file(path, statusError)) {
            continue;
        }
        const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            continue;
        }
        v4l2_capability capability{};
        const bool queried = Ioctl(fd, VIDIOC_QUERYCAP, &capability) == 0;
        v4l2_close(fd);
        // One piece of hardware can have several nodes. capabilities describes all of them
        // together and device_caps just this one, so it is preferred when the driver fills it in;
        // otherwise a node without pictures could pass as a camera.
        const uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
        if (!queried || !(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
            continue;
        }
        // The card name is a fixed array, so its size bounds the search for the terminating zero.
        std::string name(reinterpret_cast<const char*>(capability.card),
                         strnlen(reinterpret_cast<const char*>(capability.card), sizeof(capability.card)));
        // Open finds devices by name, so names must differ. With two cameras called "Webcam" on
        // video0 and video2, the second is listed as "Webcam (video2)"; a nameless one gets the
        // suffix too.
        const bool taken = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.device.name == name; });
        if (name.empty() || taken) {
            name += " (" + path.filename().string() + ")";
        }
        Entry found;
        found.device.name = std::move(name);
        found.device.frontFacing = true;
        found.path = path;
        entries.push_back(std::move(found));
    }
    return entries;
}

std::vector<CameraDevice> V4l2CameraSystem::Devices() const {
    std::vector<CameraDevice> devices;
    for (const Entry& entry : Scan()) {
        devices.push_back(entry.device);
    }
    return devices;
}

// Scans again instead of relying on an earlier Devices call, so a camera plugged in or removed
// since then is taken into account.
std::unique_ptr<CameraFeed> V4l2CameraSystem::Open(const std::string& deviceName, int width, int height, double framesPerSecond) {
    const std::vector<Entry> entries = Scan();
    auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.device.name == deviceName; });
    if (found == entries.end()) {
        if (!deviceName.empty()) {
            m_logger.Warning("Camera: no device named '{}', opening the first one", deviceName);
        }
        found = entries.begin();
    }
    if (found == entries.end()) {
        m_logger.Error("Camera: no capture device in {}; the picture stays empty", m_deviceFolder.string());
        // The caller gets a feed even without a device. With its empty path, the worker started by
        // Play fails to open it, logs that and ends, and the texture keeps its placeholder.
        return std::make_unique<V4l2CameraFeed>(m_logger, deviceName, std::filesystem::path(), width, height, framesPerSecond);
    }
    return std::make_unique<V4l2CameraFeed>(m_logger, found->device.name, found->path, width, height, framesPerSecond);
}

}  // namespace platform
