#pragma once

#include <memory>
#include <string>

#include "platform/media/CameraSystem.h"
#include "platform/media/MediaSystem.h"

namespace platform {

// A texture fed by one camera device at a requested size and rate, advanced by the engine
// every frame while it exists. Until the first frame it reports 16 x 16.
class CameraTexture {
public:
    // An empty name takes the first device of the engine's camera system.
    CameraTexture(MediaSystem& media, std::string deviceName, int requestedWidth, int requestedHeight, double requestedFramesPerSecond);
    ~CameraTexture();
    CameraTexture(const CameraTexture&) = delete;
    CameraTexture& operator=(const CameraTexture&) = delete;

    void Play() { m_feed->Play(); }
    void Stop() { m_feed->Stop(); }
    bool isPlaying() const { return m_feed->IsPlaying(); }

    int width() const { return m_feed->Width(); }
    int height() const { return m_feed->Height(); }
    // False while the placeholder size is still reported.
    bool hasFrameSize() const { return width() != kCameraPlaceholderSize && height() != kCameraPlaceholderSize; }
    int videoRotationAngle() const { return m_feed->RotationAngle(); }
    bool videoVerticallyMirrored() const { return m_feed->VerticallyMirrored(); }
    std::shared_ptr<Texture> texture() const { return m_feed->Texture(); }

    // The device that was asked for, and the one the camera system opened.
    const std::string& requestedDeviceName() const { return m_requestedDeviceName; }
    const std::string& deviceName() const { return m_feed->DeviceName(); }
    int requestedWidth() const { return m_requestedWidth; }
    int requestedHeight() const { return m_requestedHeight; }
    double requestedFPS() const { return m_requestedFramesPerSecond; }

private:
    MediaSystem& m_media;
    std::string m_requestedDeviceName;
    int m_requestedWidth;
    int m_requestedHeight;
    double m_requestedFramesPerSecond;
    std::unique_ptr<CameraFeed> m_feed;
    Subscription m_frameUpdate;
};

}  // namespace platform
