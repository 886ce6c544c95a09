#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace brondel {

// The player's one-time hints; each is shown at most once per install, as its stored key
// says.
class TutorialHandle : public platform::Component {
    DECLARE_COMPONENT("Brondel.TutorialHandle")
public:
    static constexpr double kNextHintDelay = 3.0;

    platform::Ref<platform::GameObject> nextTutorial;
    platform::Ref<platform::GameObject> replayTutorial;
    platform::Ref<platform::GameObject> listTutorial;

    void SetListTutorial();
    void SetReplayTutorial();
    void SetNextTutorial();
    void HideTutorial();

private:
    platform::Routine ShowNextLater();
    bool Once(const char* key);

    platform::RoutineHandle m_waiting;
};

}  // namespace brondel
