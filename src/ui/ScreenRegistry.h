#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/MonoSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "ui/PopupBase.h"
#include "ui/ScreenBase.h"

namespace brondel {

// The pages and dialogs of one scene, registered by class name when the registry starts,
// and the back key walk over them. `Derived` is the scene's registry class, so each kind
// of registry has its own instance.
template <typename Derived>
class ScreenRegistry : public MonoSingleton<Derived> {
public:
    // Back to front.
    std::vector<platform::Ref<ScreenBase>> arrScreens;
    std::map<std::string, platform::Ref<ScreenBase>, std::less<>> dicScreens;
    std::vector<platform::Ref<PopupBase>> arrPopups;
    std::map<std::string, platform::Ref<PopupBase>, std::less<>> dicPopups;

    // Lookups of a class that is not registered answer null and change nothing.
    template <typename T>
    T* ShowScreen() {
        ScreenBase* screen = Lookup(dicScreens, T::kTypeName);
        if (screen) screen->OnShow();
        return dynamic_cast<T*>(screen);
    }
    template <typename T>
    T* HideScreen() {
        ScreenBase* screen = Lookup(dicScreens, T::kTypeName);
        if (screen) screen->OnHide();
        return dynamic_cast<T*>(screen);
    }
    template <typename T>
    T* GetScreen() {
        return dynamic_cast<T*>(Lookup(dicScreens, T::kTypeName));
    }
    template <typename T>
    T* ShowPopup() {
        return dynamic_cast<T*>(ShowPopup(T::kTypeName));
    }
    template <typename T>
    T* HidePopup() {
        PopupBase* popup = Lookup(dicPopups, T::kTypeName);
        if (popup) popup->OnHide();
        return dynamic_cast<T*>(popup);
    }
    template <typename T>
    T* GetPopup() {
        return dynamic_cast<T*>(Lookup(dicPopups, T::kTypeName));
    }

    // Registers every page and dialog and hides them all. A second page of one class keeps
    // the first registered (with an error line) but is still initialised.
    virtual void OnInit() {
        for (const auto& ref : arrScreens) {
            ScreenBase* screen = ref.Get();
            if (!screen) {
                this->Log().Error("A page of the screen registry is missing");
                continue;
            }
            const std::string name = screen->GetName();
            if (dicScreens.contains(name))
                this->Log().Error(std::string_view("Invalid screen name " + name + " of gameObject " + screen->gameObject().name()));
            else dicScreens.emplace(name, ref);
        }
        for (const auto& ref : std::vector(arrScreens))
            if (ScreenBase* screen = ref.Get()) screen->OnInit();
        for (const auto& ref : arrPopups) {
            PopupBase* popup = ref.Get();
            if (!popup) {
                this->Log().Error("A dialog of the screen registry is missing");
                continue;
            }
            dicPopups.emplace(popup->GetName(), ref);  // a taken name keeps the first
        }
        for (const auto& ref : std::vector(arrPopups))
            if (PopupBase* popup = ref.Get()) popup->OnInit();
    }
    void OnRelease() {
        for (const auto& ref : std::vector(arrScreens))
            if (ScreenBase* screen = ref.Get()) screen->OnRelease();
    }
    // The app is portrait only; both are kept for the pages that ask.
    void SetPortraitOrientation() {}
    void SetLandscapeLeftOrientation() {}

    // Dialogs first, front to back, then pages the same way; the first that uses the key
    // ends the walk.
    void OnBackKey() {
        const std::vector<platform::Ref<PopupBase>> popups = arrPopups;
        for (auto it = popups.rbegin(); it != popups.rend(); ++it)
            if (PopupBase* popup = it->Get(); popup && popup->OnBack()) return;
        const std::vector<platform::Ref<ScreenBase>> screens = arrScreens;
        for (auto it = screens.rbegin(); it != screens.rend(); ++it)
            if (ScreenBase* screen = it->Get(); screen && screen->OnBack()) return;
        if (onBackUnused) onBackUnused();
    }
    // What the back key does when no dialog or page used it (a scene whose main view is
    // no page of the registry); nothing when empty.
    std::function<void()> onBackUnused;

protected:
    PopupBase* ShowPopup(std::string_view name) {
        PopupBase* popup = Lookup(dicPopups, name);
        if (popup) popup->OnShow();
        return popup;
    }

    void Start() override { OnInit(); }
    void Update() override {
        if (platform::Input::Of(this->engine()).GetKeyDown(platform::KeyCode::Escape)) OnBackKey();
    }

private:
    template <typename Map>
    static auto* Lookup(const Map& map, std::string_view name) {
        auto it = map.find(name);
        return it == map.end() ? nullptr : it->second.Get();
    }
};

}  // namespace brondel
