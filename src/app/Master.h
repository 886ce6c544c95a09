/*
 * Declares a singleton whose instance is looked up in the current engine's state, so InstanceField
 * needs a running engine and can return null.
 */
#pragma once

#include "framework/MonoSingleton.h"
#include "platform/routine/Routine.h"

namespace brondel {

class Master : public MonoSingleton<Master> {
    DECLARE_COMPONENT("Brondel.Master")
public:
    bool isMasterReady = false;
    static Master* InstanceField() { return platform::Engine::Current()->State<Slot>().master.Get(); }

protected:
    void Initiate() override;
    void Start() override;

private:
    struct Slot {
        platform::Ref<Master> master;
    };
    platform::Routine BecomeReady();
};

}  // namespace brondel
