#include "DeviceOverlay.h"

#include <algorithm>

namespace brondel {

namespace {
constexpr float kToastFontSize = 40;
constexpr float kToastPadding = 36;
constexpr float kToastBottom = 240;
constexpr double kFadeSeconds = 0.25;
}  // namespace

void DeviceOverlay::ShowToast(std::string_view text, double now) {
    // A new toast replaces a queue of old ones beyond the one showing, as a phone does.
    while (m_toasts.size() > 1) m_toasts.pop_back();
    m_toasts.push_back({std::string(text), -1});
    CurrentToast(now);
}

const std::string* DeviceOverlay::CurrentToast(double now) {
    while (!m_toasts.empty()) {
        Toast& front = m_toasts.front();
        if (front.shownAt < 0) front.shownAt = now;
        if (now - front.shownAt < kToastSeconds) return &front.text;
        m_toasts.pop_front();
    }
    return nullptr;
}

platform::DrawList DeviceOverlay::Build(double now, float width, float height) {
    platform::DrawList list;
    if (const std::string* text = CurrentToast(now)) {
        const double age = now - m_toasts.front().shownAt;
        const float alpha = static_cast<float>(std::clamp(std::min(age, kToastSeconds - age) / kFadeSeconds, 0.0, 1.0));
        const float maxWidth = width * 0.8f;
        const platform::Vector2 size = platform::MeasureText(*text, kToastFontSize, maxWidth - 2 * kToastPadding, false);
        const float boxWidth = std::min(maxWidth, size.x + 2 * kToastPadding);
        const float boxHeight = size.y + kToastPadding;
        const platform::Rect box{(width - boxWidth) / 2, kToastBottom, boxWidth, boxHeight};
        list.items.push_back(platform::MakeColorItem(box, {0.2f, 0.2f, 0.2f, 0.9f * alpha}));
        list.items.push_back(platform::MakeTextItem(*text, {box.x + kToastPadding, box.y, box.width - 2 * kToastPadding, box.height},
                                                    kToastFontSize, {1, 1, 1, alpha}));
    }
    (void)height;
    return list;
}

}  // namespace brondel
