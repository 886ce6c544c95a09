#pragma once

#include <functional>
#include <random>

#include "platform/core/Component.h"

namespace brondel {

// The idle random caller: after TimeValue seconds without a finger on the screen, while
// the hub has it unlocked (home and the character list), a random unlocked character
// rings, in the blue messenger look. Only while notifications are on and the camera
// permission is recorded; otherwise the countdown stays run out until the next touch,
// ResetCall or lock. Unlocked is not enough: `inSight` says whether home or the list is
// what the user sees (no tab, popup or full-screen ad over it); while it is not, the idle
// time starts again, so it counts from what covered the screen going.
class RandomCall : public platform::Component {
    DECLARE_COMPONENT("Brondel.RandomCall")
public:
    static constexpr int kRandomCallAppId = 1;

    static RandomCall* Instance();

    float TimeValue = 8.0f;
    bool HandLocking = false;
    float TimeCountDown = 8.0f;
    bool IsLocking = false;
    int id = 0;
    // Set by the scene that knows what can cover home and the list; unset, unlocked is enough.
    std::function<bool()> inSight;

    void Lock() {
        IsLocking = true;
        TimeCountDown = TimeValue;
    }
    void Unlock() { IsLocking = false; }
    void ResetCall() { TimeCountDown = TimeValue; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        platform::Ref<RandomCall> instance;
    };
    void MakeCall();
    // The character of the next random call, or -1 when no character in range is unlocked.
    int PickCharacter();

    std::mt19937 m_random;
};

}  // namespace brondel
