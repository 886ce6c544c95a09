/*
 * Holds the user's record in memory and keeps it in step with the stored one. LoadData reads it
 * through the DataManager and NewData builds a first one from the catalogues; both end by bringing
 * the mixer in line with the sound setting. The setters share one path: change the record through
 * Record(), save at once, then tell the hook or the mixer where there is one. `hasRecord`
 * separates a real record from blank defaults and guards both saving and access.
 */
#include "data/DataUser.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/audio/AudioSystem.h"
#include "platform/storage/Files.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

namespace {
// Writes `bytes` to the first free "<name>.unreadable[.N]" in the folder; empty on failure.
std::filesystem::path KeepAside(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    // Without a data folder there is no place for the copy; the caller takes the empty path as
    // failure.
    if (folder.empty()) return {};
    std::error_code error;
    for (int number = 0; number < 10000; ++number) {
        std::filesystem::path path = folder / (name + ".unreadable");
        if (number > 0) {
            path += ".";
            path += std::to_string(number);
        }
        // Earlier copies are never overwritten: with "X.unreadable" present the next one becomes
        // "X.unreadable.1". After 10000 taken names it gives up.
        if (std::filesystem::exists(path, error)) continue;
        return platform::files::WriteAllAtomic(path, bytes) ? path : std::filesystem::path();
    }
    return {};
}

void Tell(const std::function<void(bool)>& hook, bool isOn) {
    if (hook) hook(isOn);
}

// Entries are told apart by `index` alone; the other fields play no part.
template <typename T>
bool HasIndex(const std::vector<T>& list, int index) {
    return std::any_of(list.begin(), list.end(), [index](const T& entry) { return entry.index == index; });
}
}  // namespace

// Starts from blank defaults, switches the settings on and copies in what the catalogues offer
// from the start. A catalogue that is not registered gives null and leaves its list empty, so the
// catalogues must be in the manager before a first record is made.
void DataUser::NewData() {
    DataSaveUser* record = &dataSave;
    *record = DataSaveUser{};
    // Has to be set before SaveData below, which does nothing without it.
    hasRecord = true;
    record->startTime = engine().services().calendar->Now();
    record->startTimeString = record->startTime.GeneralText();
    record->isVibrationOn = true;
    record->isMusicOn = true;
    record->isSoundOn = true;
    record->isFlashOn = true;
    record->isNotification = true;
    record->isFirstDownload = true;
    DataManager* manager = DataManager::Instance();
    if (auto* videos = manager->GetAsset<VideoAsset>())
        for (const VideoData& v : videos->dataList)
            if (v.isWatched && v.gameMode == GameMode::abc_lore) record->listVideoWatchedQuillon.push_back(v);
    if (auto* characters = manager->GetAsset<ScaryCharacterAsset>())
        for (const CharacterConfig& c : characters->dataList)
            if (!c.isLocked && c.index >= 0) record->characterConfig.push_back(c);
    if (auto* conversations = manager->GetAsset<CharAsset>())
        for (const CharConversation& c : conversations->dataList)
            if (!c.isLock) record->charConversation.push_back(c);
    SaveData();
    ApplySound();
}

void DataUser::SaveData() {
    // A pause or quit before anything was loaded must not write blank defaults over the stored
    // record.
    if (!hasRecord) return;
    DataManager::Instance()->SaveJson(GetName(), ToJson(dataSave));
}

void DataUser::LoadData() {
    const StoredRecord stored = DataManager::Instance()->LoadJson(GetName());
    switch (stored.status) {
    case StoredRecord::Status::Absent:
        dataSave = DataSaveUser{};
        // With no key stored, the record is left for DataManager::Initiate to create. An empty
        // value still counts as data there, so that case is handled below.
        hasRecord = false;
        ApplySound();
        // An empty stored value counts as no record at all.
        if (HasData()) {
            Log().Error("The stored record {} is empty; a new record is made.", GetName());
            NewData();
        }
        return;
    case StoredRecord::Status::Unreadable: {
        // The new record overwrites the stored one, so its bytes go beside the store first:
        // a later version (or a person) may still make something of them.
        const std::filesystem::path aside =
            KeepAside(engine().services().dataFolder, GetName(), engine().services().settings->GetString(GetName()));
        if (aside.empty())
            Log().Error("The stored record {} is unreadable ({}) and could not be kept aside; a new record is made.", GetName(),
                        stored.problem);
        else
            Log().Error("The stored record {} is unreadable ({}); it was kept in {} and a new record is made.", GetName(), stored.problem,
                        aside.string());
        // NewData also saves and sets the mixer, so nothing else is needed here.
        NewData();
        return;
    }
    case StoredRecord::Status::Loaded: {
        std::vector<std::string> problems;
        SetDataSave(DataSaveUserFromJson(stored.json, problems));
        ApplySound();
        // startTime is not part of the stored form, so each load sets it afresh.
        dataSave.startTime = engine().services().calendar->Now();
        for (const std::string& member : problems)
            Log().Warning("The stored record {} has a member of the wrong type ({}); its default is used.", GetName(), member);
        return;
    }
    }
}

// The single way in for setters and queries. Even a const query may have to create the record,
// hence the casts; the DataUser itself must not be a const object.
DataSaveUser& DataUser::Record() const {
    if (!hasRecord) {
        Log().Error("{} was used before its record was loaded; a new record is made.", std::string(kTypeName));
        const_cast<DataUser*>(this)->NewData();
    }
    return const_cast<DataSaveUser&>(dataSave);
}

void DataUser::SetMusic(bool isOn) {
    Record().isMusicOn = isOn;
    SaveData();
    if (const auto& setMusic = engine().State<DataUserHooks>().setMusic) setMusic(isOn);
}

void DataUser::SetSound() {
    Record().isSoundOn = !Record().isSoundOn;
    SaveData();
    ApplySound();
}

// Mutes effects and ring together and leaves music alone. Without a record the groups are unmuted,
// since the blank default of isSoundOn is false and would otherwise silence them.
void DataUser::ApplySound() {
    platform::AudioSystem::Of(engine()).Mixer().SetGroupsMuted({platform::AudioGroup::Effects, platform::AudioGroup::Ring},
                                                               hasRecord && !dataSave.isSoundOn);
}

// Flips the setting, while the overload below sets a given value. The record is read again for the
// hook because a save can reload it.
void DataUser::SetVibration() {
    Record().isVibrationOn = !Record().isVibrationOn;
    SaveData();
    Tell(engine().State<DataUserHooks>().setVibration, Record().isVibrationOn);
}

void DataUser::SetVibration(bool isOn) {
    Record().isVibrationOn = isOn;
    SaveData();
    Tell(engine().State<DataUserHooks>().setVibration, isOn);
}

void DataUser::SetFlash() {
    Record().isFlashOn = !Record().isFlashOn;
    SaveData();
    Tell(engine().State<DataUserHooks>().setFlash, Record().isFlashOn);
}

void DataUser::SetNotification() {
    Record().isNotification = !Record().isNotification;
    SaveData();
    Tell(engine().State<DataUserHooks>().setNotification, Record().isNotification);
}

void DataUser::SetLanguageID(int id) {
    Record().LanguageId = id;
    SaveData();
}

void DataUser::SetFirstDownload() {
    Record().isFirstDownload = false;
    SaveData();
}

void DataUser::updateCurrentGuessID(int guessId) {
    Record().currentGuessId = guessId;
    SaveData();
}

// The time comes first and the app second; both are int, so swapped arguments would compile.
void DataUser::SetUpUIAndTimeId(int timeID, int appId) {
    Record().currentAppId = appId;
    Record().currentTimeId = timeID;
    SaveData();
}

// Flips the flag whichever way it stands, so two calls restore it.
void DataUser::TurnOffSpamCall() {
    Record().spamCall = !Record().spamCall;
    SaveData();
}

bool DataUser::IsCharacterUnlock(int id) const { return HasIndex(Record().characterConfig, id); }

// The record keeps its own copy from the first unlock. A repeated unlock adds nothing but still
// saves.
void DataUser::UnlockCharacter(const CharacterConfig& character) {
    if (!HasIndex(Record().characterConfig, character.index)) Record().characterConfig.push_back(character);
    SaveData();
}

// The result points to the caller's argument, not to the stored copy, so the argument must outlive
// it. Null means not unlocked.
const CharacterConfig* DataUser::GetCharacterConfig(const CharacterConfig& characterConfig) const {
    return HasIndex(Record().characterConfig, characterConfig.index) ? &characterConfig : nullptr;
}

bool DataUser::IsConversationUnlock(int id) const { return HasIndex(Record().charConversation, id); }

void DataUser::UnlockConversation(const CharConversation& charConversation) {
    if (!HasIndex(Record().charConversation, charConversation.index)) Record().charConversation.push_back(charConversation);
    SaveData();
}

bool DataUser::IsVideoWatched(int id) const { return HasIndex(Record().listVideoWatchedQuillon, id); }

// Watching a video again keeps the first copy, so the list has no second entry for an index added
// here.
void DataUser::WatchedVideoQuillon(const VideoData& video) {
    if (!HasIndex(Record().listVideoWatchedQuillon, video.index)) Record().listVideoWatchedQuillon.push_back(video);
    SaveData();
}

// As with the characters, a match returns the address of the argument itself; null means not
// watched.
const VideoData* DataUser::GetVideoQuillon(const VideoData& video) const {
    return HasIndex(Record().listVideoWatchedQuillon, video.index) ? &video : nullptr;
}

}  // namespace brondel
