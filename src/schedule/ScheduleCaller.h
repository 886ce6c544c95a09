#pragma once

#include <functional>
#include <vector>

#include "framework/EventID.h"
#include "framework/Prefab.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class ItemMinute;

// The schedule panel: two wheels of minutes and seconds, set the way a timer is. Each
// wheel scrolls with inertia and, once it slows down, snaps the nearest row onto its
// centre line; the row there gives the panel its value. The call button hands the chosen
// delay on (`onCall`), so the call rings that long after; back closes the panel.
class ScheduleCaller : public platform::Component {
    DECLARE_COMPONENT("Brondel.ScheduleCaller")
public:
    static constexpr int kFirstRow = -1;
    static constexpr int kLastRow = 60;
    static constexpr double kProbeDelay = 0.25;
    // Below this speed (pixels a second) a released wheel stops and snaps.
    static constexpr float kSnapSpeed = 240;
    static constexpr double kSnapSeconds = 0.15;

    PrefabRef tfItemTime;
    platform::Ref<platform::RectTransform> tfContainerMinute, tfContainerSecond;
    platform::Ref<platform::ScrollRect> scrollMinute, scrollSecond;
    int secondEstimate = 0;
    int minuteEstimate = 0;
    platform::Ref<ButtonBase> btnCall, btnback;
    // The panel shown and hidden; its object's own group when unset.
    platform::Ref<platform::CanvasGroup> panel;
    // The row height of both wheels, for snapping.
    float rowHeight = 150;
    // The call button, with the delay chosen in seconds.
    std::function<void(int seconds)> onCall;

    void Gen();
    void OpenPanel();
    void ClosePanel();
    void SetTime(EventID id, int value);
    bool isOpen() const;
    int chosenSeconds() const { return minuteEstimate * 60 + secondEstimate; }
    // Posts the event of the wheel with the row under its centre line.
    void Probe(EventID id);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Wheel {
        platform::ScrollRect* scroll;
        EventID id;
        platform::TweenHandle* snap;
    };
    void WireButtons();
    void WireBack();
    void Snap(const Wheel& wheel);

    bool m_generated = false;
    bool m_wired = false;
    platform::Subscription m_minuteMoved, m_secondMoved;
    platform::TweenHandle m_probe, m_snapMinute, m_snapSecond;
};

}  // namespace brondel
