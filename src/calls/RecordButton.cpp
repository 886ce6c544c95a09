/*
 * Drives the call recorder from one button that tells taps from holds. Recording starts as soon as
 * the finger lands; PressRoutine decides a moment later whether the press is a hold, and the
 * release ends the recording only for a hold or for a tap on one already running. Update draws the
 * state and enforces the hold limit.
 */
#include "calls/RecordButton.h"

#include <algorithm>

#include <fmt/format.h>

#include "calls/ScreenCallingUI.h"
#include "calls/VideoRecordingManager.h"
#include "platform/core/Engine.h"

namespace brondel {

void RecordButton::Start() { Reset(); }

void RecordButton::Reset() {
    if (button) button->fillAmount = 1;
    if (countdown) countdown->fillAmount = 0;
    m_holding = false;
    m_stopOnRelease = false;
    touch = false;
}

void RecordButton::OnPointerDown(platform::PointerEventData&) {
    touch = true;
    onTouchDown.Invoke();
    videoRecordingManager* recorder = manager.Get();
    if (!recorder) return;
    if (recorder->isRecording() || recorder->isWaiting()) {
        // A tap on a running recording ends it when the finger lifts.
        m_stopOnRelease = true;
        return;
    }
    if (recorder->isSaving()) return;
    m_pressTime = engine().Time().unscaledTime;
    recorder->Record();
    // Stops the timer of an earlier press, which could otherwise turn this one into a hold too
    // soon.
    if (m_press) StopRoutine(m_press);
    m_press = StartRoutine(PressRoutine());
}

platform::Routine RecordButton::PressRoutine() {
    platform::Ref<RecordButton> self = SelfRef<RecordButton>();
    co_await platform::WaitRealSeconds{kHoldDelay};
    if (!self || !touch) co_return;
    m_holding = true;
}

void RecordButton::OnPointerUp(platform::PointerEventData&) {
    touch = false;
    onTouchUp.Invoke();
    // Released after 0.1 s, a first press has neither flag set and the recording runs on; after
    // 0.5 s m_holding is set and it ends.
    if (m_holding || std::exchange(m_stopOnRelease, false)) EndRecording();
}

void RecordButton::EndRecording() {
    if (videoRecordingManager* recorder = manager.Get()) {
        const int second = recorder->calling ? recorder->calling->time : 0;
        recorder->StopRecording(second);
    }
    Reset();
}

void RecordButton::Update() {
    videoRecordingManager* recorder = manager.Get();
    const bool recording = recorder && recorder->isRecording();
    if (m_holding) {
        const double held = engine().Time().unscaledTime - m_pressTime;
        if (countdown) countdown->fillAmount = std::clamp(static_cast<float>(held / maxDuration), 0.0f, 1.0f);
        // Also ends the hold when the recorder has stopped by itself. Reset clears the flags, so
        // the later release does nothing more.
        if (held >= maxDuration || (recorder && !recorder->isRecording() && !recorder->isWaiting())) EndRecording();
    }
    if (platform::GameObject* shown = indicator.Get()) {
        if (shown->activeSelf() != recording) shown->SetActive(recording);
    }
    if (platform::Image* look = button.Get()) {
        const std::string& sprite = recording ? stopSprite : idleSprite;
        if (!sprite.empty() && look->sprite != sprite) look->sprite = sprite;
    }
    if (recording && indicatorTime) {
        // Whole seconds, rounded down: 75.9 reads as REC 01:15.
        const int seconds = static_cast<int>(recorder->recordedSeconds());
        indicatorTime->text = fmt::format("REC {:02}:{:02}", seconds / 60, seconds % 60);
    }
}

}  // namespace brondel
