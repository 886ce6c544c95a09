#pragma once

#include "framework/EventDispatcher.h"
#include "framework/EventID.h"
#include "framework/scenepool/PoolElement.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace brondel {

class ScheduleCaller;

// One row of a schedule wheel: a number of minutes or seconds ("--" on the blank rows at
// both ends, worth 0). When its wheel reports the row under the centre line, that row
// grows and turns white and gives the panel its value; the others shrink and go grey.
class ItemMinute : public scenepool::PoolElement {
    DECLARE_COMPONENT("Brondel.ItemMinute")
public:
    static constexpr float kSelectedScale = 1.1f;
    static constexpr float kIdleScale = 0.8f;
    static constexpr double kTweenSeconds = 0.2;

    int time = 0;
    platform::Ref<platform::Text> tmpTime;
    EventID eventID = EventID::SelectMinuteItem;
    platform::Ref<ScheduleCaller> schedule;

    void SetEventID(EventID id) { eventID = id; }
    // -1 and 60 are the blank rows.
    void SetTime(int value);
    // Listens to its wheel's event from now on.
    void SetSchedule(ScheduleCaller& panel);

    bool selected() const { return m_selected == Look::Selected; }

protected:
    void OnDespawned() override;
    void OnDestroy() override;

private:
    enum class Look { Unset, Selected, Idle };
    void OnWheelSelected(const std::any& param);
    void Show(Look look);

    platform::Subscription m_listener;
    EventID m_listening = EventID::None;
    Look m_selected = Look::Unset;
    platform::TweenHandle m_scale;
    platform::TweenHandle m_tint;
};

}  // namespace brondel
