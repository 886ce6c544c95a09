/*
 * Runs the buttons of the alphabet menu and leaves for the scene each one leads to. A theme button
 * writes its game mode into the global holder before PlayStory stamps the time and asks for the
 * story, because VideoManger picks its level list by that mode. Scene changes go through LoadSoon,
 * which waits kSceneDelay first, and the drawing button puts an ad break ahead of that wait.
 */
#include "games/alphabet/AlphabitMain.h"

#include "ads/AdSlots.h"
#include "data/GloabalVirable.h"
#include "framework/SceneNames.h"
#include "media/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/DeviceBridge.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Calendar.h"
#include "platform/ui/Image.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

void AlphabitMain::Start() {
    GloabalVirable* holder = GloabalVirable::instance();
    if (holder) videoAsset = holder->videoDatasList;
    platform::SettingsStore& settings = *engine().services().settings;
    // Must be read before the key is written below, or no visit would count as the first and
    // drawing would never be blocked.
    const bool firstVisit = !settings.HasKey("first_app");
    if (firstVisit) settings.SetInt("first_app", 0);
    if (btnDrawing) btnDrawing->interactable = !firstVisit;
    if (objBlock) objBlock->SetActive(firstVisit);
    if (LoadingAlfabitImage && !Alfabits.empty()) {
        // Both bounds are inclusive, so three pictures give 0 to 2; the check for an empty list
        // keeps size() - 1 from wrapping round.
        std::uniform_int_distribution<size_t> pick(0, Alfabits.size() - 1);
        LoadingAlfabitImage->sprite = Alfabits[pick(m_random.For(engine()))];
    }
}

void AlphabitMain::PlayFristTheme() {
    if (GloabalVirable* holder = GloabalVirable::instance()) holder->gameMode = GameMode::abc_lore;
    PlayStory();
}

void AlphabitMain::PlaySecondTheme() {
    if (GloabalVirable* holder = GloabalVirable::instance()) holder->gameMode = GameMode::words;
    PlayStory();
}

void AlphabitMain::PlayStory() {
    platform::SettingsStore& settings = *engine().services().settings;
    if (!settings.HasKey("play_click")) settings.SetInt("play_click", 0);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Click);
    if (GloabalVirable* holder = GloabalVirable::instance()) holder->countTimeModeStory = engine().services().calendar->Now();
    LoadSoon(SceneName::Story);
}

void AlphabitMain::PlayDrawing() {
    if (GloabalVirable* holder = GloabalVirable::instance()) holder->countTimeModeDraw = engine().services().calendar->Now();
    platform::Ref<AlphabitMain> self = SelfRef<AlphabitMain>();
    AdGate::BreakBehindLoadingPanel(engine(), "drawing_click", [self] {
        if (self) self->LoadSoon(SceneName::Album);
    });
}

void AlphabitMain::Rate() {
    platform::DeviceBridge& device = *engine().services().device;
    device.OpenURL("market://details?id=" + device.identity().applicationIdentifier);
}

void AlphabitMain::LoadSoon(std::string_view scene) {
    // The delayed call outlives this function, so it owns a copy of the name, not a view of it.
    std::string name(scene);
    platform::Ref<AlphabitMain> self = SelfRef<AlphabitMain>();
    engine().Tweens().DelayedCall(
        platform::TweenTarget(self), kSceneDelay,
        [self, name] {
            if (self) self->engine().Scenes().LoadScene(name);
        },
        platform::TimeMode::Unscaled);
}

}  // namespace brondel
