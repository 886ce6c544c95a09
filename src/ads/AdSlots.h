#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {
class Component;
class Engine;
class GameObject;
}  // namespace platform

namespace brondel {

// Which of the remote-set native units fills a screen's native rows.
enum class NativeUnit { None, Home, Call, Chat };

// Where a medium rectangle shows: under the screen's content or over its middle.
enum class MrecSpot { Bottom, Center };

// The ads a screen carries while it shows, declared by the screen's class and placed for
// it by ScreenAds each time it opens (src/scenes/showvideo/AdSlots.cpp attaches them):
//
//     static constexpr AdSlots kAdSlots{.bottomBanner = true, .nativeRows = NativeUnit::Call};
//
// The rows that take native ads are declared as the list makes them (DeclareNativeRow),
// in the order they fill.
struct AdSlots {
    // The bottom banner's turns restart whenever the screen opens.
    bool bottomBanner = false;
    // While the screen shows, the collapsible banner stays folded into its strip, also
    // when a fresh ad loads, so it never covers the screen's controls.
    bool bannerFolded = false;
    // A loader fills the screen's declared native rows from this unit.
    NativeUnit nativeRows = NativeUnit::None;

    // `row` holds a native ad of `screen`'s list; rows are filled in the order declared.
    static void DeclareNativeRow(platform::Component& screen, platform::GameObject& row);
    // The native rows `screen` declared, the destroyed ones left out.
    static std::vector<platform::GameObject*> NativeRowsOf(const platform::Component& screen);
    // The screen shows again: its rows that had an ad come back.
    static void Reopened(const platform::Component& screen);
    // The screen went away: its native rows hide with it.
    static void HideNativeRows(const platform::Component& screen);
};

// The ad moments a feature asks for between a user's action and its result. Each takes the
// rest of the work as a completion; without an ads manager (a screen tested alone) a break
// runs it at once and a rewarded unlock grants nothing.
class AdGate {
public:
    // An interstitial at `placement` when pacing allows, then `then`, exactly once.
    static void Break(const std::string& placement, std::function<void()> then);
    // The same break with the "loading ad" panel of the scene in front, when it has one.
    static void BreakBehindLoadingPanel(platform::Engine& engine, const std::string& placement, std::function<void()> then);
    // A rewarded clip; `granted` runs only once it has played to its end.
    static void Rewarded(const std::string& placement, std::function<void()> granted);
    static void ShowMrec(MrecSpot spot);
    static void HideMrec();
    // The first-use grace period is over: interstitials may show from now on, for good.
    static void EndGracePeriod();
    // A system dialog comes up: coming back from it shows no app-open ad (until released).
    static void HoldAppOpen(bool held);
    // The network is back: initialise the ads again and load every format. False with no
    // ads manager to ask.
    static bool RequestAgain();
};

}  // namespace brondel
