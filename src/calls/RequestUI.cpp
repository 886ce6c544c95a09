/*
 * Lets the user pick who calls, in which app's look and after what delay, then starts the call.
 * The toggles write appId, timeId and TimeCountDown; the call button and the custom-time panel
 * both go through an ad break, save the choices and meet in StartCallAfter. That prepares the
 * caller's clip and either rings at once or shows the waiting screen, which rings when its time is
 * up. The caller itself is held by the Navigator, not here.
 */
#include "calls/RequestUI.h"

#include <algorithm>
#include <vector>

#include "ads/AdSlots.h"
#include "calls/CallUI.h"
#include "calls/ScreenCallingUI.h"
#include "calls/WaitingUI.h"
#include "data/Catalogues.h"
#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/OwnCallers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "schedule/ScheduleCaller.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// Gives null both when there is no user data and when it has no record yet, so the callers need
// just one test before reading or saving.
DataUser* User() {
    DataUser* user = DataManager::Current<DataUser>();
    return user && user->HasRecord() ? user : nullptr;
}

void HideMrec() { AdGate::HideMrec(); }

void Interstitial(const char* placement, std::function<void()> done) { AdGate::Break(placement, std::move(done)); }

}  // namespace

void RequestUI::SetUpTimeCountdown(int id) {
    // An id outside the table leaves the delay as it was.
    if (id >= 0 && id < static_cast<int>(kDelays.size())) TimeCountDown = kDelays[static_cast<size_t>(id)];
}

void RequestUI::AddEvent() {
    // The order matters: RestoreChoices switches toggles on and relies on the listeners added here
    // to carry the choice into appId, timeId and TimeCountDown.
    WireToggles();
    RestoreChoices();
    WireButtons();
}

void RequestUI::WireToggles() {
    platform::Ref<RequestUI> self = SelfRef<RequestUI>();
    for (size_t i = 0; i < ToggleTimeList.size(); ++i) {
        platform::Toggle* toggle = ToggleTimeList[i].Get();
        if (!toggle) continue;
        if (platform::ToggleGroup* group = timeToggle.Get()) toggle->SetGroup(group);
        const int index = static_cast<int>(i);
        m_toggles.push_back(toggle->onValueChanged.AddListener([self, index](bool on) {
            // Switching from one toggle to another reports an off as well as an on; only the on
            // carries the new choice.
            if (!self || !on) return;
            self->timeId = index;
            self->SetUpTimeCountdown(index);
            self->Log().Info("Active i = {}", index);
        }));
    }
    for (size_t i = 0; i < ToggleAppList.size(); ++i) {
        platform::Toggle* toggle = ToggleAppList[i].Get();
        if (!toggle) continue;
        if (platform::ToggleGroup* group = appToggle.Get()) toggle->SetGroup(group);
        const int index = static_cast<int>(i);
        m_toggles.push_back(toggle->onValueChanged.AddListener([self, index](bool on) {
            if (!self) return;
            if (on) self->appId = index;
            self->Log().Info("Active a = {}", self->appId);
        }));
    }
}

// The app and the delay of the last call set, switched on through the toggles' own events.
void RequestUI::RestoreChoices() {
    DataUser* user = User();
    const int storedApp = user ? user->DataSave().currentAppId : 0;
    const int storedTime = user ? user->DataSave().currentTimeId : 0;
    // Stored ids are checked against the lists, so a choice saved when there were more toggles is
    // ignored and not used as an index.
    if (storedApp >= 0 && static_cast<size_t>(storedApp) < ToggleAppList.size())
        if (platform::Toggle* toggle = ToggleAppList[static_cast<size_t>(storedApp)].Get()) toggle->SetIsOn(true);
    if (storedTime >= 0 && static_cast<size_t>(storedTime) < ToggleTimeList.size())
        if (platform::Toggle* toggle = ToggleTimeList[static_cast<size_t>(storedTime)].Get()) toggle->SetIsOn(true);
    Navigator::Of(engine()).SetCurrentAppId(appId);
}

void RequestUI::WireButtons() {
    platform::Ref<RequestUI> self = SelfRef<RequestUI>();
    if (ButtonBase* call = btnCall.Get())
        call->SetAction([self] {
            if (!self) return;
            HideMrec();
            // The call starts from the ad break's callback, which may come later, so the Ref is
            // tested a second time inside it.
            Interstitial("start_call", [self] {
                if (self) self->OnBtnCallClick();
            });
        });
    if (ButtonBase* back = btnBack.Get())
        back->SetAction([self] {
            if (self) self->PhysicalBack();
        });
    if (ButtonBase* caller = btnCaller.Get())
        caller->SetAction([self] {
            if (self) self->NextCaller();
        });
    WireCustomTime();
}

// The wheels of a delay of the user's own, and the call they set.
void RequestUI::WireCustomTime() {
    platform::Ref<RequestUI> self = SelfRef<RequestUI>();
    if (ButtonBase* custom = btnCustomTime.Get())
        custom->SetAction([self] {
            if (self && self->scheduleCaller) self->scheduleCaller->OpenPanel();
        });
    if (ScheduleCaller* panel = scheduleCaller.Get())
        panel->onCall = [self](int seconds) {
            if (!self) return;
            Interstitial("start_call", [self, seconds] {
                if (!self) return;
                // The panel's seconds go straight to StartCallAfter and TimeCountDown is left
                // alone, so a custom delay holds for this one call. What is saved is still the
                // delay chosen by toggle.
                self->SaveConfig();
                self->StartCallAfter(static_cast<float>(seconds));
            });
        };
}

void RequestUI::Open() {
    UIBase::Open();
    if (platform::CanvasGroup* group = Group.Get()) group->interactable = true;
    ShowCaller();
}

void RequestUI::ShowCaller() {
    // The caller is looked up afresh on each showing, as it may have changed since. One that
    // cannot be found gets the placeholder picture and an empty name.
    const CharacterConfig* caller = FindCharacter(engine(), Navigator::Of(engine()).CharacterCallId());
    if (platform::Image* picture = imgCaller.Get()) picture->sprite = caller ? caller->icon.path : "pictures/ui/avatar_placeholder.png";
    if (platform::Text* name = txtCaller.Get()) name->text = caller ? caller->nameCharacter : std::string();
}

void RequestUI::NextCaller() {
    // The round begins with the user's own callers, followed by the unlocked characters of the
    // cast. Without a user record nothing counts as unlocked, and only own callers take part.
    std::vector<int> callers;
    for (const OwnCaller& own : OwnCallers::Of(engine()).Callers()) callers.push_back(own.index);
    const DataUser* user = User();
    if (const ScaryCharacterAsset* cast = CatalogueOf<ScaryCharacterAsset>(engine()))
        for (const CharacterConfig& character : cast->dataList)
            if (character.index >= 0 && user && user->IsCharacterUnlock(character.index)) callers.push_back(character.index);
    if (callers.empty()) return;
    Navigator& navigator = Navigator::Of(engine());
    const auto now = std::find(callers.begin(), callers.end(), navigator.CharacterCallId());
    // Steps to the next entry and wraps at the end. With 7, 2 and 5 in the list, 2 is followed by
    // 5 and 5 by 7; a current caller that is not in the list also leads to 7.
    const int next = now == callers.end() || std::next(now) == callers.end() ? callers.front() : *std::next(now);
    Log().Info("RequestUI: character {} will call", next);
    // The clip of the new caller is made ready now, as the screen's own caller was.
    navigator.UpdateCharacterId(next);
    ShowCaller();
}

void RequestUI::Close() {
    UIBase::Close();
    if (platform::CanvasGroup* group = Group.Get()) group->interactable = false;
}

void RequestUI::SaveConfig() {
    Navigator::Of(engine()).UpdateCurrentAppId(appId);
    if (DataUser* user = User()) user->SetUpUIAndTimeId(timeId, appId);
}

void RequestUI::OnBtnCallClick() {
    SaveConfig();
    StartCallAfter(TimeCountDown);
}

void RequestUI::StartCallAfter(float seconds) {
    // Both ways here pass through an ad break, so the hub is checked before the Navigator is used.
    if (!Navigator::HasHub(engine())) return;
    Navigator& navigator = Navigator::Of(engine());
    const int caller = navigator.CharacterCallId();
    // The clip of the character that will call is prepared now, while the user waits.
    navigator.UpdateCharacterId(caller);
    // No delay, or no waiting screen to spend it on, means the call rings at once.
    if (seconds <= 0 || !waiting) {
        Ring();
        return;
    }
    navigator.SetCurrent(waiting->SelfRef<UIBase>());
    if (CallUI* call = CallUI::Instance()) {
        // Init comes first because the picture and name below are read from the config it sets up
        // for this caller.
        call->Init(caller);
        if (platform::Image* picture = waiting->avatar.Get()) picture->sprite = call->config.icon.path;
        if (platform::Text* name = waiting->callerName.Get()) name->text = call->config.nameCharacter;
    }
    platform::Ref<RequestUI> self = SelfRef<RequestUI>();
    waiting->Active(seconds, [self] {
        if (self) self->Ring();
    });
}

void RequestUI::Ring() {
    // Checked again, since with a delay this runs long after StartCallAfter made its own check.
    if (!Navigator::HasHub(engine())) return;
    Navigator& navigator = Navigator::Of(engine());
    const int caller = navigator.CharacterCallId();
    Log().Info("RequestUI: character {} calls in look {}", caller, appId);
    // The clip was prepared in StartCallAfter, the only way into Ring, which is what clipPrepared
    // tells the Navigator. The look is read now, not when the wait began.
    navigator.Ring({.character = caller, .look = appId, .clipPrepared = true});
}

void RequestUI::PhysicalBack() {
    // Back closes the open time panel first and stays on this screen. Only the next back leaves,
    // and it saves the app and delay, so the choices are kept even when no call was made.
    if (ScheduleCaller* panel = scheduleCaller.Get(); panel && panel->isOpen()) {
        panel->ClosePanel();
        return;
    }
    HideMrec();
    SaveConfig();
    UIBase::PhysicalBack();
}

}  // namespace brondel
