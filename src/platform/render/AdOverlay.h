#pragma once

#include <set>

#include "platform/gfx/Geometry.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/services/simulated/SimulatedAdNetwork.h"

namespace platform {

// Draws what the simulated ad network has on screen, above the app and below the phone's
// system overlay, in the style of a phone's ads: a full-screen interstitial with an "Ad"
// badge, a countdown and then a close control; a rewarded clip with its progress and
// reward line; an app-open card with a "Continue to app" button; the bottom banner strip,
// the collapsible banner (opened large with a fold control, then a strip) and the medium
// rectangle at the bottom or in the middle. It also takes the window's and scripts'
// presses on them. Coordinates are screen pixels, origin lower left, y up.
class AdOverlay {
public:
    AdOverlay(SimulatedAdNetwork& network, Vector2 screenSize) : m_network(network), m_screen(screenSize) {}

    DrawList Build() const;

    // A pointer event before the app sees it; true when an ad takes it. A full-screen ad
    // takes every press; a press on a view is the view's.
    bool HandlePointer(TouchPhase phase, Vector2 position);
    // A key event before the app sees it; true when an ad takes it. A full-screen ad takes
    // every key, as it covers the app, and the back key's release closes it once its close
    // control shows (before that it does nothing), as a phone's back key does.
    bool HandleKey(KeyCode key, bool down);

    // Where the controls are now (empty rects when absent), for scripts and tests.
    Rect closeButton() const;
    Rect callToAction() const;
    Rect viewRect(AdFormat format) const;
    Rect foldButton() const;
    bool CoversApp() const { return m_network.showing().has_value(); }
    const SimulatedAdNetwork& network() const { return m_network; }

private:
    enum class Target { None, Close, CallToAction, Backdrop, Fold, Banner, Mrec, Collapsible };
    Target HitTest(Vector2 position) const;
    void DrawFullScreen(DrawList& list) const;
    void DrawView(DrawList& list, AdFormat format) const;

    SimulatedAdNetwork& m_network;
    Vector2 m_screen;
    Target m_pressed = Target::None;
    // Keys that went down while an ad was up: their release is the ad's too, so the app
    // never sees half a key press.
    std::set<KeyCode> m_keysTaken;
};

}  // namespace platform
