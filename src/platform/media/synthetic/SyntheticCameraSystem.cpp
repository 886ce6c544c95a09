// Cameras without hardware: each frame is a colour gradient with two moving shapes and a
// clock hand that turns once a second, all driven by the dt given to Update, so a picture is
// the same on every run. The host picks it when the machine has no camera (and tests always
// do); front and back devices let the flip between cameras be exercised.
#include "platform/media/synthetic/SyntheticCameraSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Upper bound for either side of a frame. Requests are clamped to 1..4096, so a width of 0 becomes
// 1 and one of 10000 becomes 4096, and products such as x * 255 in Draw stay far inside an int.
constexpr int kMaxSide = 4096;

// Turns the time passed to Update into pictures. While playing, Update adds dt to m_elapsed,
// decides whether a frame slot has been reached and calls Draw, which paints the whole picture
// from m_elapsed alone. The same shared texture is painted over for every frame, so holders of the
// pointer see new pictures through its version counter. Until the first Draw it keeps the
// placeholder size, and Width and Height report that size rather than the requested one.
class SyntheticCameraFeed final : public CameraFeed {
public:
    SyntheticCameraFeed(SyntheticCameraDevice device, int width, int height, double framesPerSecond)
        : m_device(std::move(device)),
          m_width(std::clamp(width, 1, kMaxSide)),
          m_height(std::clamp(height, 1, kMaxSide)),
          m_framePeriod(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 1.0 / 30.0),
          m_texture(std::make_shared<platform::Texture>(kCameraPlaceholderSize, kCameraPlaceholderSize)) {}

    const std::string& DeviceName() const override { return m_device.device.name; }
    void Play() override { m_playing = true; }
    void Stop() override { m_playing = false; }
    bool IsPlaying() const override { return m_playing; }
    int Width() const override { return m_texture->width; }
    int Height() const override { return m_texture->height; }
    int RotationAngle() const override { return m_device.rotationAngle; }
    bool VerticallyMirrored() const override { return m_device.verticallyMirrored; }
    std::shared_ptr<platform::Texture> Texture() const override { return m_texture; }

    void Update(double dt) override {
        if (!m_playing) {
            return;
        }
        // The clock stands still while stopped, since Update returns before this line, and a
        // negative dt counts as zero, so the picture never runs backwards.
        m_elapsed += std::max(0.0, dt);
        // The first frame comes on the first update after Play, later ones at the frame rate.
        if (m_framesShown > 0 && m_elapsed + 1e-9 < m_nextFrameAt) {
            return;
        }
        // The next slot is the first multiple of the period after now, not now plus a period, so
        // late updates do not add up to a drift. At 30 frames per second and 0.05 s elapsed:
        // floor(1.5) + 1 = 2, so the next frame is due at 2/30 = 0.067 s. A long dt skips the
        // slots it passed and draws once. The 1e-9 keeps a time that is a multiple up to rounding
        // from counting as the slot before.
        m_nextFrameAt = (std::floor(m_elapsed / m_framePeriod + 1e-9) + 1.0) * m_framePeriod;
        Draw();
        ++m_framesShown;
    }

private:
    void Draw() {
        platform::Texture& texture = *m_texture;
        if (texture.width != m_width || texture.height != m_height) {
            texture.Resize(m_width, m_height);
        }
        const double t = m_elapsed;
        const auto tint = static_cast<uint8_t>(96.0 + 64.0 * std::sin(t));
        // The other shapes are scaled from this side. For 640x480 it is 480 / 6 = 80, which gives
        // a circle radius of 48 and a hand reach of 6.4 pixels to either side of its line.
        const int side = std::max(2, std::min(m_width, m_height) / 6);
        // The factor swings between 0.1 and 0.9 of the free width (m_width - side), so the square
        // stays inside the frame: for 640x480, from 56 to 504.
        const int squareX = static_cast<int>((0.5 + 0.4 * std::sin(t * 1.3)) * (m_width - side));
        const int squareY = m_height / 4 - side / 2;
        const double circleX = m_width * 0.5;
        const double circleY = (0.5 + 0.35 * std::cos(t * 0.9)) * m_height;
        const double radius = side * 0.6;
        const double handAngle = 2.0 * std::numbers::pi * std::fmod(t, 1.0);
        const double handLength = std::min(m_width, m_height) * 0.3;
        const double centreX = m_width * 0.5;
        const double centreY = m_height * 0.5;
        // Unit vector of the hand. Rows grow downwards, hence the minus: at t = 0 it is (0, -1),
        // straight up, and at t = 0.25 it is (1, 0), to the right, so the hand turns clockwise.
        const double handX = std::sin(handAngle);
        const double handY = -std::cos(handAngle);
        const double handWidth = std::max(1.0, side * 0.08);
        // The boxes the shapes can touch (a pixel of slack each way): only there is a pixel
        // tested against them; the rest of a row is the gradient alone.
        const double handEndX = centreX + handX * handLength, handEndY = centreY + handY * handLength;
        const int handLeft = static_cast<int>(std::floor(std::min(centreX, handEndX) - handWidth)) - 1;
        const int handRight = static_cast<int>(std::ceil(std::max(centreX, handEndX) + handWidth)) + 1;
        const int handTop = static_cast<int>(std::floor(std::min(centreY, handEndY) - handWidth)) - 1;
        const int handBottom = static_cast<int>(std::ceil(std::max(centreY, handEndY) + handWidth)) + 1;
        const int circleLeft = static_cast<int>(std::floor(circleX - radius)) - 1,
                  circleRight = static_cast<int>(std::ceil(circleX + radius)) + 1;
        const int circleTop = static_cast<int>(std::floor(circleY - radius)) - 1,
                  circleBottom = static_cast<int>(std::ceil(circleY + radius)) + 1;
        // Divisors that map the last row and column to 255. The floor of 1 avoids a division by
        // zero in a frame one pixel wide or high.
        const int green = std::max(1, m_height - 1), red = std::max(1, m_width - 1);
        if (m_redOfColumn.size() != static_cast<size_t>(m_width)) {
            m_redOfColumn.resize(static_cast<size_t>(m_width));
            for (int x = 0; x < m_width; ++x) m_redOfColumn[static_cast<size_t>(x)] = static_cast<uint8_t>(x * 255 / red);
        }
        for (int y = 0; y < m_height; ++y) {
            uint8_t* row = texture.Pixel(0, y);
            const auto g = static_cast<uint8_t>(y * 255 / green);
            for (int x = 0; x < m_width; ++x) {
                uint8_t* pixel = row + static_cast<size_t>(x) * 4;
                pixel[0] = m_redOfColumn[static_cast<size_t>(x)];
                pixel[1] = g;
                pixel[2] = tint;
                pixel[3] = 255;
            }
            // An empty span: with from above to, the loop below does not run on a row that no box
            // touches. Each take widens the span to cover one more box, clipped to the frame, so
            // it may also include the gap between two shapes; those pixels fail every test and
            // keep the gradient.
            int from = m_width, to = -1;
            auto take = [&](int left, int right) {
                from = std::min(from, std::max(0, left));
                to = std::max(to, std::min(m_width - 1, right));
            };
            if (y >= squareY && y < squareY + side) take(squareX, squareX + side - 1);
            if (y >= circleTop && y <= circleBottom) take(circleLeft, circleRight);
            if (y >= handTop && y <= handBottom) take(handLeft, handRight);
            for (int x = from; x <= to; ++x) {
                uint8_t* pixel = row + static_cast<size_t>(x) * 4;
                const bool inSquare = x >= squareX && x < squareX + side && y >= squareY && y < squareY + side;
                const double dx = x - circleX;
                const double dy = y - circleY;
                const bool inCircle = dx * dx + dy * dy <= radius * radius;
                // Distance from the clock hand, a segment from the centre.
                const double px = x - centreX;
                const double py = y - centreY;
                // Projects the pixel onto the hand and clamps to its two ends, so beyond an end
                // the distance is measured to that end point and the hand gets round tips. What
                // remains in ax, ay is the offset from the nearest point of the segment; comparing
                // squares saves a root per pixel.
                const double along = std::clamp(px * handX + py * handY, 0.0, handLength);
                const double ax = px - along * handX;
                const double ay = py - along * handY;
                const bool onHand = ax * ax + ay * ay <= handWidth * handWidth;
                // The order decides what lies on top: the white square and hand cover the circle.
                if (inSquare || onHand) {
                    pixel[0] = pixel[1] = pixel[2] = 255;
                } else if (inCircle) {
                    pixel[0] = 240;
                    pixel[1] = 64;
                    pixel[2] = 32;
                }
            }
        }
        texture.opaque = true;
        // Raised after the pixels are complete, as the sign that the contents changed although the
        // texture object is the same.
        ++texture.version;
    }

    SyntheticCameraDevice m_device;
    int m_width;
    int m_height;
    double m_framePeriod;
    std::shared_ptr<platform::Texture> m_texture;
    // The gradient's red by column, worked out once for the frame width.
    std::vector<uint8_t> m_redOfColumn;
    bool m_playing = false;
    double m_elapsed = 0.0;
    // Time on the m_elapsed clock before which Update draws nothing; ignored until one frame has
    // been shown.
    double m_nextFrameAt = 0.0;
    int m_framesShown = 0;
};

}  // namespace

// The order matters: Open falls back to the first entry, which makes the front camera the default.
std::vector<SyntheticCameraDevice> SyntheticCameraSystem::DefaultDevices() {
    return {{{"Synthetic Front Camera", true}, 0, false}, {{"Synthetic Back Camera", false}, 0, false}};
}

SyntheticCameraSystem::SyntheticCameraSystem(Logger& logger, std::vector<SyntheticCameraDevice> devices)
    : m_logger(logger), m_devices(std::move(devices)) {}

std::vector<CameraDevice> SyntheticCameraSystem::Devices() const {
    std::vector<CameraDevice> devices;
    for (const auto& entry : m_devices) {
        devices.push_back(entry.device);
    }
    return devices;
}

// An unknown name still yields a feed, that of the first device. An empty name means no
// preference, so it takes the same path without the warning.
std::unique_ptr<CameraFeed> SyntheticCameraSystem::Open(const std::string& deviceName, int width, int height, double framesPerSecond) {
    auto found = std::find_if(m_devices.begin(), m_devices.end(), [&](const auto& entry) { return entry.device.name == deviceName; });
    if (found == m_devices.end()) {
        if (!deviceName.empty()) {
            m_logger.Warning("Camera: no device named '{}', opening the first one", deviceName);
        }
        found = m_devices.begin();
    }
    // With an empty device list begin() equals end() and must not be dereferenced, so a
    // front-facing device is made up on the spot. The feed gets its own copy and does not depend
    // on this system's list.
    const SyntheticCameraDevice device = found != m_devices.end() ? *found : SyntheticCameraDevice{{"Synthetic Camera", true}};
    return std::make_unique<SyntheticCameraFeed>(device, width, height, framesPerSecond);
}

}  // namespace platform
