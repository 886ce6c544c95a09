#pragma once

#include <memory>
#include <vector>

#include "data/DataSaveUser.h"
#include "data/GameData.h"

namespace brondel {

// The user's data class: owns the record and offers every read and change of it; each
// change is stored at once.
class DataUser : public GameData {
    DECLARE_COMPONENT("Brondel.DataUser")
public:
    DataSaveUser& DataSave() { return *dataSave; }
    bool HasRecord() const { return dataSave != nullptr; }

    void NewData() override;
    void SaveData() override;
    void LoadData() override;

    bool HasMusic() const { return dataSave->isMusicOn; }
    void SetMusic(bool isOn);
    bool HasSound() const { return dataSave->isSoundOn; }
    void SetSound();
    bool HasVibration() const { return dataSave->isVibrationOn; }
    void SetVibration();
    void SetVibration(bool isOn);
    bool HasFlash() const { return dataSave->isFlashOn; }
    void SetFlash();
    bool HasNotification() const { return dataSave->isNotification; }
    void SetNotification();
    int GetLanguageId() const { return dataSave->LanguageId; }
    void SetLanguageID(int id);
    bool IsFirstDownload() const { return dataSave->isFirstDownload; }
    void SetFirstDownload();
    int getCurrentGuessId() const { return dataSave->currentGuessId; }
    void updateCurrentGuessID(int guessId);
    void SetUpUIAndTimeId(int timeID, int appId);
    void TurnOffSpamCall();

    bool IsCharacterUnlock(int id) const;
    void UnlockCharacter(const CharacterConfig& character);
    const CharacterConfig* GetCharacterConfig(const CharacterConfig& characterConfig) const;
    std::vector<CharConversation>& GetListCharUnlock() { return dataSave->charConversation; }
    bool IsConversationUnlock(int id) const;
    void UnlockConversation(const CharConversation& charConversation);
    bool IsVideoWatched(int id) const;
    void WatchedVideoQuillon(const VideoData& video);
    const VideoData* GetVideoQuillon(const VideoData& video) const;

private:
    std::unique_ptr<DataSaveUser> dataSave;
};

}  // namespace brondel
