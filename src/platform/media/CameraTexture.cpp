/*
 * Opens a camera feed on construction and drives it from the media system's frame update, while
 * the header's accessors read straight from that feed.
 */
#include "platform/media/CameraTexture.h"

#include "platform/time/FrameTime.h"

namespace platform {

CameraTexture::CameraTexture(MediaSystem& media, std::string deviceName, int requestedWidth, int requestedHeight,
                             double requestedFramesPerSecond)
    : m_media(media),
      m_requestedDeviceName(std::move(deviceName)),
      m_requestedWidth(requestedWidth),
      m_requestedHeight(requestedHeight),
      m_requestedFramesPerSecond(requestedFramesPerSecond),
      m_feed(media.Cameras().Open(m_requestedDeviceName, requestedWidth, requestedHeight, requestedFramesPerSecond)) {
    // Cameras film in real time, whatever the game's time scale.
    m_frameUpdate = m_media.AddFrameUpdate([this](const FrameTime& time) { m_feed->Update(time.unscaledDeltaTime); });
}

// Members are destroyed in reverse order, so the frame subscription goes before the feed its
// callback uses.
CameraTexture::~CameraTexture() = default;

}  // namespace platform
