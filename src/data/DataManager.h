#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CatalogueTypes.h"
#include "data/GameData.h"
#include "framework/MonoSingleton.h"

namespace brondel {

// How a stored record came back.
// The check reads the json value's moves, which may allocate inside the library yet are
// declared noexcept there; nothing of ours throws in this struct's own members.
struct StoredRecord {  // NOLINT(bugprone-exception-escape)
    enum class Status { Absent, Loaded, Unreadable };
    Status status = Status::Absent;
    nlohmann::ordered_json json;
    std::string problem;  // why an unreadable record could not be read
};

// The registry of the content catalogues and of the data classes; loads or creates the
// user's data at start-up and writes it back on pause and quit.
class DataManager : public MonoSingleton<DataManager> {
    DECLARE_COMPONENT("Brondel.DataManager")
public:
    std::vector<std::shared_ptr<GameAsset>> assetsList;
    std::vector<platform::Ref<GameData>> gameDatasList;

    template <typename T>
    T* GetAsset() const {
        for (const auto& asset : assetsList)
            if (auto* typed = dynamic_cast<T*>(asset.get())) return typed;
        return nullptr;
    }
    template <typename T>
    T* GetData() const {
        for (const auto& data : gameDatasList)
            if (auto* typed = dynamic_cast<T*>(data.Get())) return typed;
        return nullptr;
    }
    // The data of type T of the running manager; null while there is none.
    template <typename T>
    static T* Current() {
        return HasInstance() ? Instance()->GetData<T>() : nullptr;
    }

    // Compact JSON, as UTF-8, as standard Base64, stored under `key` and flushed at once.
    void SaveJson(const std::string& key, const nlohmann::ordered_json& value);
    StoredRecord LoadJson(const std::string& key) const;
    bool HasData(const std::string& key) const;
    void LoadAllData();
    void SaveAllData();
    void DeleteAllData();

protected:
    void Initiate() override;
    void ReadStoredAgain();
    // The store's generation the records were loaded at.
    uint64_t m_generation = 0;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace brondel
