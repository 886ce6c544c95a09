#include "scenes/FeatureWiring.h"

#include "ads/AdSlots.h"
#include "data/DataUser.h"
#include "media/AudioManager.h"
#include "media/FlashManager.h"
#include "media/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "schedule/NotificationManager.h"
#include "schedule/NotificationSchedule.h"
#include "ui/FeatureLinks.h"

namespace brondel {

void LinkFeatures(platform::Engine& engine) {
    FeatureLinks& links = FeatureLinks::Of(engine);
    links.adBreak = [](std::function<void()> then, const std::string& placement) { AdGate::Break(placement, std::move(then)); };
    // The sound managers are made on first use, so the links look them up on every call.
    links.buttonSound = [](ButtonType type) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(type);
    };
    links.effectSound = [](SoundType type) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(type);
    };
    DataUserHooks& hooks = engine.State<DataUserHooks>();
    hooks.setMusic = &AudioManager::OnMusicSettingChanged;
    // The settings' switches act at once: a running pulse ends, the torch goes dark, the
    // planned reminders go (the sound switch mutes the mixer's groups itself, DataUser).
    platform::Engine* owner = &engine;
    hooks.setVibration = [owner](bool isOn) {
        if (platform::DeviceBridge* device = owner->services().device; device && !isOn) device->CancelVibration();
    };
    hooks.setFlash = [](bool isOn) {
        if (FlashManager* flash = FlashManager::Instance(); flash && !isOn) flash->SettingTurnedOff();
    };
    // The notifications switch clears the month's reminders, or plans them again.
    NotificationSchedule& schedule = NotificationSchedule::Of(engine);
    schedule.clearScheduled = [owner] {
        if (NotificationManager* manager = NotificationManager::instance()) manager->ClearAllScheduled();
        else owner->Log().Warning("Notifications: no notification manager runs; the switch is only stored");
    };
    schedule.planMonth = [owner] {
        if (NotificationManager* manager = NotificationManager::instance()) manager->ScheduleNotification();
        else owner->Log().Warning("Notifications: no notification manager runs; the switch is only stored");
    };
    hooks.setNotification = [owner](bool isOn) { NotificationSchedule::Of(*owner).Follow(isOn); };
}

}  // namespace brondel
