/*
 * Starts the registered data classes and keeps their records in the settings store as Base64 text
 * of JSON objects. A data class calls SaveJson and LoadJson with its own name as the key. Saving
 * can bring older stored records back into view, and then the data classes load again, so a record
 * in memory may change during a save.
 */
#include "data/DataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Base64.h"
#include "platform/storage/SettingsStore.h"

namespace brondel {

bool GameData::HasData() { return DataManager::Instance()->HasData(GetName()); }

platform::Routine GameData::ProcessData() { co_await platform::NextFrame; }

// Loading comes first; a class without stored data then makes a new record, and its own Initiate
// runs last, on settled data.
void DataManager::Initiate() {
    engine().DontDestroyOnLoad(gameObject());
    for (auto& ref : gameDatasList) {
        GameData* data = ref.Get();
        if (!data) continue;
        data->LoadData();
        if (!data->HasData()) {
            data->NewData();
        } else if (data->HasUpdateData()) {
            data->UpdateData();
            Log().Error("{} has Update!!", data->GetName());
        }
        data->Initiate();
    }
}

void DataManager::SaveJson(const std::string& key, const nlohmann::ordered_json& value) {
    platform::SettingsStore& settings = *engine().services().settings;
    settings.SetString(key, platform::Base64Encode(value.dump()));
    const uint64_t generation = settings.Generation();
    settings.Save();
    // The store could not be read at the start and now was: its records win over the fresh
    // ones this run made meanwhile, so every data class reads them again.
    if (settings.Generation() != generation) {
        // Loading may itself save, as DataUser does when it makes a new record, so this call can
        // nest.
        Log().Warning("The stored records could be read again; they replace those made while they could not be read.");
        LoadAllData();
    }
}

// An empty value comes back as Absent, not as Unreadable. `json` is filled only for Loaded.
StoredRecord DataManager::LoadJson(const std::string& key) const {
    StoredRecord record;
    const std::string stored = engine().services().settings->GetString(key);
    if (stored.empty()) return record;
    std::optional<std::string> text = platform::Base64Decode(stored);
    if (!text) {
        record.status = StoredRecord::Status::Unreadable;
        record.problem = "not Base64";
        return record;
    }
    record.json = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (record.json.is_discarded() || !record.json.is_object()) {
        record.status = StoredRecord::Status::Unreadable;
        record.problem = "not a JSON object";
        // Drops a discarded value, or a valid one such as a list.
        record.json = {};
        return record;
    }
    record.status = StoredRecord::Status::Loaded;
    return record;
}

// Asks for the key alone: an empty or unreadable value counts too.
bool DataManager::HasData(const std::string& key) const { return engine().services().settings->HasKey(key); }

void DataManager::LoadAllData() {
    for (auto& data : gameDatasList)
        if (data) data->LoadData();
}

void DataManager::SaveAllData() {
    for (auto& data : gameDatasList)
        if (data) data->SaveData();
}

// Replaces the records with new ones; no key is removed here.
void DataManager::DeleteAllData() {
    for (auto& data : gameDatasList)
        if (data) data->NewData();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

void DataManager::OnApplicationQuit() {
    // Saving comes before the base class's step because the data classes reach this manager
    // through Instance().
    SaveAllData();
    MonoSingleton<DataManager>::OnApplicationQuit();
}

}  // namespace brondel
