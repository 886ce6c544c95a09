#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Torch.h"

namespace brondel {

// Blinks the camera light while a call rings and flashes it once for a chat message, as
// a real phone can; the user's flash setting gates both. Survives scene loads.
class FlashManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.FlashManager")
public:
    static FlashManager* Instance();

    platform::Torch* device = nullptr;

    void PressFlash(bool isFlashOn);
    void FlashMessage();
    void TurnOn();
    void TurnOff();
    void BlinkFlashlight();
    // The flash setting was turned off: a blink or a message flash still going ends, and a
    // lit torch goes dark; a dark one is left alone.
    void SettingTurnedOff();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Slot {
        platform::Ref<FlashManager> instance;
    };
    void SetTorch(bool on);
    platform::Routine Blink();

    platform::RoutineHandle m_blink;
    bool m_duplicate = false;
};

}  // namespace brondel
