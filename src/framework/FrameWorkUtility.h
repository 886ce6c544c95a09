#pragma once

namespace platform {
class CanvasGroup;
}

namespace brondel {

struct FrameWorkUtility {
    // A hidden group stops catching input at once and fades out; a shown one catches
    // input at once while it fades in.
    static void SetActive(platform::CanvasGroup& canvasGroup, bool isActive, float fadeTime);
};

}  // namespace brondel
