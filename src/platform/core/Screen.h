#pragma once

namespace platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The device screen as the app sees it: its pixels (the reference 1080 x 1920 headless, the
// window's own in the desktop app) and the orientation.
struct Screen {
    int width = 1080;
    int height = 1920;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

}  // namespace platform
