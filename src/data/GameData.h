/*
 * Defines the steps a stored data class can go through and gives most of them empty bodies, so
 * that a class overrides just the ones it needs.
 */
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

namespace brondel {

class IGameData {
public:
    virtual ~IGameData() = default;
    virtual void Initiate() = 0;
    virtual void NewData() = 0;
    virtual void UpdateData() = 0;
    virtual void Delete() = 0;
    virtual void SaveData() = 0;
    virtual void LoadData() = 0;
    virtual bool HasData() = 0;
    virtual bool HasUpdateData() = 0;
    virtual platform::Routine ProcessData() = 0;
    virtual std::string GetName() = 0;
};

// Base of a data class: one record stored under the class's qualified type name.
class GameData : public platform::Component, public IGameData {
public:
    void Initiate() override {}
    void NewData() override {}
    void UpdateData() override {}
    void Delete() override {}
    void SaveData() override {}
    void LoadData() override {}
    bool HasData() override;
    // Reports no pending update unless a data class overrides it.
    bool HasUpdateData() override { return false; }
    platform::Routine ProcessData() override;
    // DataUser uses this name as its storage key, so changing the declared type name would leave
    // records saved under the old one unfound.
    std::string GetName() override { return std::string(TypeName()); }
};

}  // namespace brondel
