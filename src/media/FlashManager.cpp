/*
 * Switches the torch in timed patterns, with SetTorch() as the one place that touches it; that
 * method does nothing without a torch and logs a TorchError instead of passing it on. Awake()
 * keeps one instance per engine in a Slot and fetches the torch. PressFlash() and FlashMessage()
 * check the user's setting, while TurnOn() and BlinkFlashlight() do not.
 */
#include "media/FlashManager.h"

#include "data/DataManager.h"
#include "data/DataUser.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/TorchService.h"

namespace brondel {

namespace {
bool FlashSettingOn() {
    // No user, no record and no flash flag all count as off.
    const DataUser* user = DataManager::Current<DataUser>();
    return user && user->HasRecord() && user->HasFlash();
}
}  // namespace

FlashManager* FlashManager::Instance() { return platform::Engine::Current()->State<Slot>().instance.Get(); }

void FlashManager::Awake() {
    Slot& slot = engine().State<Slot>();
    if (slot.instance && slot.instance.Get() != this) {
        // Tells OnDestroy() to leave the slot to the first instance.
        m_duplicate = true;
        engine().Destroy(gameObject());
        return;
    }
    slot.instance = SelfRef<FlashManager>();
    engine().DontDestroyOnLoad(gameObject());
    device = platform::TorchService::Of(engine()).torch;
}

void FlashManager::OnDestroy() {
    if (m_duplicate) return;
    Slot& slot = engine().State<Slot>();
    if (slot.instance.Get() == this) slot.instance.Reset();
}

void FlashManager::SetTorch(bool on) {
    if (!device) return;
    try {
        device->SetOn(on);
    } catch (const platform::TorchError& error) {
        Log().Error("FlashManager: torch could not be switched {}: {}", on ? "on" : "off", error.what());
    }
}

void FlashManager::PressFlash(bool isFlashOn) {
    if (!FlashSettingOn()) return;
    if (!isFlashOn) {
        TurnOff();
    } else if (device) {
        BlinkFlashlight();
    }
}

void FlashManager::FlashMessage() {
    if (!FlashSettingOn() || !device) return;
    SetTorch(true);
    // The call is named so that SettingTurnedOff() can cancel it.
    Invoke(
        "FlashMessageOff", [this] { SetTorch(false); }, 0.25);
}

void FlashManager::TurnOn() { BlinkFlashlight(); }

void FlashManager::TurnOff() {
    StopRoutine(m_blink);
    m_blink = {};
    SetTorch(false);
}

void FlashManager::SettingTurnedOff() {
    StopRoutine(m_blink);
    m_blink = {};
    CancelInvoke("FlashMessageOff");
    if (device && device->IsOn()) SetTorch(false);
}

void FlashManager::BlinkFlashlight() {
    // Two blinks running together would switch the torch against each other.
    StopRoutine(m_blink);
    m_blink = StartRoutine(Blink());
}

platform::Routine FlashManager::Blink() {
    // Five rounds of half a second lit and half a second dark take about 5 seconds and end dark.
    for (int i = 0; i < 5; ++i) {
        SetTorch(true);
        co_await platform::WaitSeconds{0.5};
        SetTorch(false);
        co_await platform::WaitSeconds{0.5};
    }
}

}  // namespace brondel
