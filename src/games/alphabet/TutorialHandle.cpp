/*
 * Shows the player's hints, each guarded by a stored key that Once checks and writes in one step.
 * The setters clear other hints before asking Once, so old hints go away even when the new one has
 * already been used up.
 */
#include "games/alphabet/TutorialHandle.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
void Show(const platform::Ref<platform::GameObject>& hint, bool shown) {
    if (hint) hint->SetActive(shown);
}
}  // namespace

// True the first time only; the key's presence is what counts, its value is always 0.
bool TutorialHandle::Once(const char* key) {
    platform::SettingsStore& settings = *engine().services().settings;
    if (settings.HasKey(key)) return false;
    settings.SetInt(key, 0);
    return true;
}

void TutorialHandle::SetListTutorial() {
    Show(replayTutorial, false);
    Show(nextTutorial, false);
    // The key is stored before the hint appears, so a hint cut short does not come back.
    if (Once("done_list")) Show(listTutorial, true);
}

void TutorialHandle::SetReplayTutorial() {
    Show(listTutorial, false);
    Show(replayTutorial, false);
    if (Once("done_replay")) Show(replayTutorial, true);
}

void TutorialHandle::SetNextTutorial() {
    Show(listTutorial, false);
    Show(replayTutorial, false);
    // This hint waits kNextHintDelay before it shows, but its key is spent already here.
    if (!Once("done_next")) return;
    StopRoutine(m_waiting);
    m_waiting = StartRoutine(ShowNextLater());
}

platform::Routine TutorialHandle::ShowNextLater() {
    co_await platform::WaitSeconds{kNextHintDelay};
    Show(nextTutorial, true);
}

void TutorialHandle::HideTutorial() {
    Show(nextTutorial, false);
    Show(replayTutorial, false);
    Show(listTutorial, false);
}

}  // namespace brondel
