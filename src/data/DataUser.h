#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "data/DataSaveUser.h"
#include "data/GameData.h"

namespace brondel {

// What DataUser tells other managers about, per engine, after a preference changed and
// was stored, so that it takes effect at once. The start-up (LinkFeatures) points them at
// the music players, the sound managers, the vibrator, the torch and the reminder
// schedule; a hook left empty leaves the change only stored.
struct DataUserHooks {
    std::function<void(bool isOn)> setMusic;
    std::function<void(bool isOn)> setVibration;
    std::function<void(bool isOn)> setFlash;
    std::function<void(bool isOn)> setNotification;
};

// The user's data class: owns the record and offers every read and change of it; each
// change is stored at once. The record is one object for the life of the component: a new
// record or a reload resets it in place, so references handed out (DataSave(),
// GetListCharUnlock()) stay valid.
class DataUser : public GameData {
    DECLARE_COMPONENT("Brondel.DataUser")
public:
    DataSaveUser& DataSave() { return Record(); }
    void SetDataSave(DataSaveUser record) {
        dataSave = std::move(record);
        hasRecord = true;
    }
    bool HasRecord() const { return hasRecord; }

    void NewData() override;
    void SaveData() override;
    void LoadData() override;

    bool HasMusic() const { return Record().isMusicOn; }
    void SetMusic(bool isOn);
    bool HasSound() const { return Record().isSoundOn; }
    void SetSound();
    bool HasVibration() const { return Record().isVibrationOn; }
    void SetVibration();
    void SetVibration(bool isOn);
    bool HasFlash() const { return Record().isFlashOn; }
    void SetFlash();
    bool HasNotification() const { return Record().isNotification; }
    void SetNotification();
    int GetLanguageId() const { return Record().LanguageId; }
    void SetLanguageID(int id);
    bool IsFirstDownload() const { return Record().isFirstDownload; }
    void SetFirstDownload();
    int getCurrentGuessId() const { return Record().currentGuessId; }
    void updateCurrentGuessID(int guessId);
    void SetUpUIAndTimeId(int timeID, int appId);
    void TurnOffSpamCall();

    bool IsCharacterUnlock(int id) const;
    void UnlockCharacter(const CharacterConfig& character);
    const CharacterConfig* GetCharacterConfig(const CharacterConfig& characterConfig) const;
    std::vector<CharConversation>& GetListCharUnlock() { return Record().charConversation; }
    bool IsConversationUnlock(int id) const;
    void UnlockConversation(const CharConversation& charConversation);
    bool IsVideoWatched(int id) const;
    void WatchedVideoQuillon(const VideoData& video);
    const VideoData* GetVideoQuillon(const VideoData& video) const;

private:
    // The user's sound setting mutes the mixer's effects and ring groups; until there is a
    // record it has its first-start value, on.
    void ApplySound();
    // The record is made at start-up before any scene content runs; an operation that
    // comes earlier gets a new record rather than a crash.
    DataSaveUser& Record() const;

    DataSaveUser dataSave;
    bool hasRecord = false;
};

}  // namespace brondel
