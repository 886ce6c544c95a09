/*
 * Turns two scrolling wheels into one delay in seconds and hands it on. Opening the panel wires
 * the buttons, builds the rows once, rewinds both wheels and probes them after a short wait; later
 * scrolling probes the wheel that moved. A probe raycasts at the wheel's centre and posts the row
 * found there as an event, while SetTime stores a value for either wheel. Each late update moves a
 * slow wheel onto its nearest row, as long as the panel is open.
 */
#include "schedule/ScheduleCaller.h"

#include <cmath>

#include "ads/AdSlots.h"
#include "framework/EventDispatcherExtension.h"
#include "framework/scenepool/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTweens.h"
#include "schedule/ItemMinute.h"

namespace brondel {

namespace {

// A row from the scene pool when the scene has one, else a fresh copy of the template.
platform::GameObject* SpawnRow(platform::Engine& engine, const PrefabRef& prefab, platform::GameObject& parent) {
    if (scenepool::PoolManager::HasInstance()) {
        scenepool::PoolManager* pools = scenepool::PoolManager::Instance();
        if (pools && pools->poolDestroy) return pools->SpawnObject(prefab, {0, 0}, 0.0f, &parent);
    }
    return &prefab->Instantiate(engine, &parent);
}

}  // namespace

void ScheduleCaller::Start() { WireButtons(); }

// There is no separate open flag: the alpha that OpenPanel and ClosePanel set is the state. A
// missing group counts as closed, which also stops the snapping in LateUpdate.
bool ScheduleCaller::isOpen() const {
    const platform::CanvasGroup* group = panel.Get();
    return group && group->alpha > 0.5f;
}

// Runs from both Start and OpenPanel, whichever comes first. The flag is set before the buttons
// are looked up, so they must be assigned by the first call.
void ScheduleCaller::WireButtons() {
    if (m_wired) return;
    m_wired = true;
    platform::Ref<ScheduleCaller> self = SelfRef<ScheduleCaller>();
    if (ButtonBase* call = btnCall.Get())
        call->SetAction([self] {
            if (!self) return;
            AdGate::HideMrec();
            self->ClosePanel();
            self->Log().Info("ScheduleCaller: the call rings in {}:{:02}", self->minuteEstimate, self->secondEstimate);
            // Closing leaves both estimates alone, so the delay is still the one chosen: 2 minutes
            // and 5 seconds give 125.
            if (self->onCall) self->onCall(self->chosenSeconds());
        });
    WireBack();
}

// Back closes the wheels, after the ad break the back key brings.
void ScheduleCaller::WireBack() {
    platform::Ref<ScheduleCaller> self = SelfRef<ScheduleCaller>();
    if (ButtonBase* back = btnback.Get())
        back->SetAction([self] {
            if (!self) return;
            AdGate::HideMrec();
            // The panel closes in the continuation of the break, so the reference is tested again
            // there.
            AdGate::Break("back", [self] {
                if (self) self->ClosePanel();
            });
        });
}

void ScheduleCaller::Gen() {
    // Without a row template nothing is marked as generated, so a later opening can still build
    // the rows.
    if (m_generated || !tfItemTime) return;
    m_generated = true;
    // Both ends count: 60 - (-1) + 1 = 62 rows, which at a height of 150 make the content 9300
    // high.
    const int rows = kLastRow - kFirstRow + 1;
    const struct {
        platform::RectTransform* container;
        EventID id;
    } wheels[] = {{tfContainerMinute.Get(), EventID::SelectMinuteItem}, {tfContainerSecond.Get(), EventID::SelectSecondItem}};
    for (const auto& wheel : wheels) {
        if (!wheel.container) continue;
        wheel.container->sizeDelta.y = static_cast<float>(rows) * rowHeight;
    }
    for (int i = kFirstRow; i <= kLastRow; ++i) {
        // Rows run downwards, symmetric about zero. With 62 rows of 150, row -1 lies at (31 - 0 -
        // 0.5) * 150 = 4575 and row 60 at -4575.
        const float y = (static_cast<float>(rows) / 2 - static_cast<float>(i - kFirstRow) - 0.5f) * rowHeight;
        for (const auto& wheel : wheels) {
            if (!wheel.container) continue;
            platform::GameObject* row = SpawnRow(engine(), tfItemTime, wheel.container->gameObject());
            ItemMinute* item = row ? row->GetComponent<ItemMinute>() : nullptr;
            if (!item) continue;
            platform::RectOf(*row).anchoredPosition = {0, y};
            item->SetTime(i);
            item->SetEventID(wheel.id);
            item->SetSchedule(*this);
        }
    }
    platform::Ref<ScheduleCaller> self = SelfRef<ScheduleCaller>();
    if (platform::ScrollRect* scroll = scrollMinute.Get())
        m_minuteMoved = scroll->onValueChanged.AddListener([self](platform::Vector2) {
            if (self) self->Probe(EventID::SelectMinuteItem);
        });
    if (platform::ScrollRect* scroll = scrollSecond.Get())
        m_secondMoved = scroll->onValueChanged.AddListener([self](platform::Vector2) {
            if (self) self->Probe(EventID::SelectSecondItem);
        });
}

void ScheduleCaller::OpenPanel() {
    WireButtons();
    // The rows and the content height must exist before the wheels are rewound below.
    Gen();
    if (platform::CanvasGroup* group = panel.Get()) {
        group->alpha = 1;
        group->interactable = group->blocksRaycasts = true;
    }
    gameObject().SetAsLastSibling();
    for (platform::ScrollRect* scroll : {scrollMinute.Get(), scrollSecond.Get()}) {
        if (!scroll) continue;
        // Leftover inertia would carry the wheel away from the top again.
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1);
    }
    // Reopening within the delay replaces the waiting probe, so an earlier opening does not add a
    // second one.
    if (m_probe) m_probe->Kill();
    platform::Ref<ScheduleCaller> self = SelfRef<ScheduleCaller>();
    // This probe also reports the rows of wheels the user never scrolls.
    m_probe = engine().Tweens().DelayedCall(self, kProbeDelay, [self] {
        if (!self) return;
        self->m_probe = {};
        self->Probe(EventID::SelectMinuteItem);
        self->Probe(EventID::SelectSecondItem);
    });
}

// Hides the panel and stops it taking input; the estimates, the rows and a pending probe stay as
// they are.
void ScheduleCaller::ClosePanel() {
    if (platform::CanvasGroup* group = panel.Get()) {
        group->alpha = 0;
        group->interactable = group->blocksRaycasts = false;
    }
}

void ScheduleCaller::SetTime(EventID id, int value) {
    if (id == EventID::SelectMinuteItem) minuteEstimate = value;
    else if (id == EventID::SelectSecondItem) secondEstimate = value;
}

// Any id other than the minute one selects the second wheel. The scroll object's own position is
// taken as the centre line, so its pivot has to lie there.
void ScheduleCaller::Probe(EventID id) {
    platform::ScrollRect* scroll = (id == EventID::SelectMinuteItem ? scrollMinute : scrollSecond).Get();
    if (!scroll || !EventDispatcher::HasInstance()) return;
    const platform::Vector2 centre = platform::RectOf(scroll->gameObject()).position();
    for (const platform::RaycastResult& hit : platform::EventSystem::Of(engine()).RaycastAll(centre)) {
        platform::GameObject* object = hit.gameObject.Get();
        ItemMinute* item = nullptr;
        // The ray may hit a child of the row, so the search climbs the parents until it meets an
        // ItemMinute.
        for (platform::GameObject* at = object; at && !item; at = at->parent()) item = at->GetComponent<ItemMinute>();
        // The id check drops rows of the other wheel. Two hits inside one row post the same item
        // twice.
        if (item && item->eventID == id) PostEvent(*this, id, std::any(item->SelfRef<ItemMinute>()));
    }
}

void ScheduleCaller::LateUpdate() {
    if (!isOpen()) return;
    const Wheel wheels[] = {{scrollMinute.Get(), EventID::SelectMinuteItem, &m_snapMinute},
                            {scrollSecond.Get(), EventID::SelectSecondItem, &m_snapSecond}};
    for (const Wheel& wheel : wheels)
        if (wheel.scroll) Snap(wheel);
}

// A wheel at rest between two rows moves the nearer one onto its centre line.
void ScheduleCaller::Snap(const Wheel& wheel) {
    platform::ScrollRect& scroll = *wheel.scroll;
    // A finger on the wheel cancels the snap, which would otherwise pull against the drag.
    if (scroll.isDragging()) {
        if (*wheel.snap) (*wheel.snap)->Kill();
        *wheel.snap = {};
        return;
    }
    if (*wheel.snap || std::fabs(scroll.velocity().y) > kSnapSpeed) return;
    // 60 + 1 - 2 = 59 steps give 60 resting places, for the values 0 to 59; rows -1 and 60 pad the
    // ends. This fits a viewport three rows high.
    const int steps = kLastRow - kFirstRow - 2;  // row positions between the two ends
    const float position = scroll.verticalNormalizedPosition();
    // Position 1 is the top, so the distance is counted from there. At 0.9 the wheel is 5.9 steps
    // down; that rounds to 6, giving 1 - 6/59, about 0.898.
    const float nearest = 1.0f - std::round((1.0f - position) * static_cast<float>(steps)) / static_cast<float>(steps);
    // Half a pixel off counts as settled, so a resting wheel does not start a new snap every
    // frame. In the example above the gap is 0.1 row, or 15 pixels, and the snap goes ahead.
    if (std::fabs(nearest - position) * static_cast<float>(steps) * rowHeight < 0.5f) return;
    scroll.StopMovement();
    platform::Ref<platform::ScrollRect> target = scroll.SelfRef<platform::ScrollRect>();
    *wheel.snap = platform::ScrollTo(
        engine().Tweens(), [target] { return target ? target->verticalNormalizedPosition() : 0.0f; },
        [target](float value) {
            if (target) target->SetVerticalNormalizedPosition(value);
        },
        nearest, kSnapSeconds, platform::TweenTarget(target));
}

}  // namespace brondel
