#pragma once

#include "framework/SingletonMono.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace brondel {

class ButtonBase;

// Empty frames kept beside the alphabet scenes for the game modes to come.
class GC : public SingletonBind<GC> {
    DECLARE_COMPONENT("Brondel.GC")
public:
    void Initialize() {}
    void Win() { Log().Info("Win"); }
    void Lose() { Log().Info("Lose"); }
};

class GM : public platform::Component {
    DECLARE_COMPONENT("Brondel.GM")
public:
    platform::Ref<GC> gc;
};

class RM : public SingletonBindAlive<RM> {
    DECLARE_COMPONENT("Brondel.RM")
};

class CombatPanel : public platform::Component {
    DECLARE_COMPONENT("Brondel.CombatPanel")
public:
    platform::Ref<ButtonBase> button;
};

}  // namespace brondel
