/*
 * Lets a randomly picked character call the user after a stretch without touches. Start fills the
 * countdown, Update runs it down, and when it is spent MakeCall checks the conditions, draws an
 * index with PickCharacter and passes it to the Navigator to ring.
 */
#include "schedule/RandomCall.h"

#include <vector>

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "data/OwnCallers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/input/Input.h"
#include "platform/storage/SettingsStore.h"
#include "ui/Navigator.h"

namespace brondel {

RandomCall* RandomCall::Instance() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->State<Slot>().instance.Get() : nullptr;
}

void RandomCall::Awake() {
    engine().State<Slot>().instance = SelfRef<RandomCall>();
    const unsigned seed = engine().services().randomSeed;
    // A nonzero engine seed makes the sequence of draws repeatable; zero takes a fresh one.
    m_random.seed(seed != 0 ? seed : std::random_device{}());
}

void RandomCall::Start() { TimeCountDown = TimeValue; }

void RandomCall::OnDestroy() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void RandomCall::Update() {
    // While either lock is set the countdown keeps its value, and touches do not refill it.
    if (IsLocking || HandLocking) return;
    if (inSight && !inSight()) {
        TimeCountDown = TimeValue;
        return;
    }
    if (platform::Input::Of(engine()).touchCount() > 0) TimeCountDown = TimeValue;
    // A spent countdown stops here, so MakeCall runs once and not on each frame until a touch or a
    // false inSight refills it.
    if (TimeCountDown <= 0) return;
    TimeCountDown -= static_cast<float>(engine().Time().deltaTime);
    if (TimeCountDown <= 0) MakeCall();
}

int RandomCall::PickCharacter() {
    DataUser* user = DataManager::Current<DataUser>();
    if (!user || !user->HasRecord()) return -1;
    const int range = static_cast<int>(user->DataSave().characterConfig.size());
    // Drawing until an unlocked index comes up, among the ones that are unlocked: the same
    // uniform choice, without looping for ever when none is.
    std::vector<int> unlocked;
    for (int index = 0; index < range; ++index)
        if (user->IsCharacterUnlock(index)) unlocked.push_back(index);
    // The user's own callers call too, after the cast, so without them the draw is the same.
    for (const OwnCaller& own : OwnCallers::Of(engine()).Callers()) unlocked.push_back(own.index);
    if (unlocked.empty()) return -1;
    // Both bounds are inclusive, hence the minus one, which would wrap round on an empty list
    // without the return above. With indices 0, 3 and 12 the draw is from 0 to 2.
    std::uniform_int_distribution<size_t> draw(0, unlocked.size() - 1);
    return unlocked[draw(m_random)];
}

void RandomCall::MakeCall() {
    DataUser* user = DataManager::Current<DataUser>();
    const bool notificationsOn = user && user->HasRecord() && user->HasNotification();
    // Only the presence of the camera permission key is tested, not its value.
    if (!notificationsOn || !engine().services().settings->HasKey(platform::kCameraPermission)) return;
    Lock();
    const int picked = PickCharacter();
    if (picked < 0) {
        Log().Info("RandomCall: no unlocked character to call");
        return;
    }
    id = picked;
    if (!Navigator::HasHub(engine())) return;
    Log().Info("RandomCall: character {} calls after {} s without a touch", id, TimeValue);
    Navigator::Of(engine()).Ring({.character = id, .look = kRandomCallAppId, .unprompted = true});
}

}  // namespace brondel
