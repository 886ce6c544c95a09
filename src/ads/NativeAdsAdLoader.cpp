/*
 * Moves native ads one at a time from the network into the rows of a screen. RequestAd keeps the
 * request number, OnAdEvent stores the content that answers it, and Update holds that content
 * until the screen is fully opaque, then calls Place. A filled row schedules the next request and
 * a failed load schedules a retry; when no row is waiting, nothing is scheduled and the chain
 * ends.
 */
#include "ads/NativeAdsAdLoader.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/AdSlots.h"
#include "ads/CharacterItemNativeAds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"

namespace brondel {

using platform::AdEventKind;

void NativeAdsAdLoader::Awake() {
    platform::Ref<NativeAdsAdLoader> self = SelfRef<NativeAdsAdLoader>();
    m_subscription = platform::AdNetwork::Of(engine()).Subscribe([self](const platform::AdEvent& event) {
        if (self && event.format == platform::AdFormat::Native) self->OnAdEvent(event);
    });
}

void NativeAdsAdLoader::OnDestroy() { m_subscription.Cancel(); }

void NativeAdsAdLoader::Start() { RequestAd(); }

void NativeAdsAdLoader::RequestAd() {
    // An empty unit goes to the network as it is; its failure drives the retries.
    m_request = platform::AdNetwork::Of(engine()).LoadNative(idNative);
}

void NativeAdsAdLoader::OnAdEvent(const platform::AdEvent& event) {
    // Zero means that nothing has been requested yet; without the second test an event numbered 0
    // would match the initial value.
    if (event.request != m_request || m_request == 0) return;  // another loader's answer
    switch (event.kind) {
    case AdEventKind::Loaded:
        adNative = event.native;
        nativeLoaded = adNative.has_value();
        m_loadedRequest = event.request;
        temp = 0;
        break;
    case AdEventKind::LoadFailed: {
        temp += 1;
        Log().Error("Native ad failed to load: {}", event.error);
        // temp starts at 1, so failures before any load wait 2^2 = 4 s, then 8 s. A load sets it
        // to 0, after which the waits are 2, 4 and 8 s, staying at 8.
        Invoke(
            "RequestAd", [this] { RequestAd(); }, std::pow(2.0, std::min(3.0f, temp)));
        break;
    }
    case AdEventKind::Hidden:
        isOpenNativeAds = true;
        timeOffset = 1;
        break;
    default: break;
    }
}

void NativeAdsAdLoader::Update() {
    if (!nativeLoaded) return;
    UIBase* screen = screenCallList.Get();
    const platform::CanvasGroup* group = screen ? screen->Group.Get() : nullptr;
    if (!group || group->alpha != 1.0f) return;  // placed once the screen is fully shown
    // Cleared before placing, or the next frame would pour the same ad into another row.
    nativeLoaded = false;
    Place();
}

// Relies on the checks in Update: the screen exists, and adNative holds a value because
// nativeLoaded was taken from has_value.
void NativeAdsAdLoader::Place() {
    UIBase* screen = screenCallList.Get();
    CharacterItemNativeAds* row = nullptr;
    for (platform::GameObject* object : AdSlots::NativeRowsOf(*screen)) {
        if (auto* candidate = object->GetComponent<CharacterItemNativeAds>(); candidate && candidate->WaitsForAd()) {
            row = candidate;
            break;
        }
    }
    if (!row) {
        Log().Info("Native ad dropped: every row of {} is filled", screen->gameObject().name());
        return;
    }
    try {
        const platform::NativeAdContent& ad = *adNative;
        if (platform::Image* icon = row->bigIcon.Get()) icon->sprite = ad.icon;
        if (platform::Image* choices = row->smallIconChoice.Get()) choices->sprite = ad.adChoicesIcon;
        if (platform::Text* text = row->headline.Get()) text->text = ad.headline;
        if (platform::Text* text = row->advertiser.Get()) text->text = ad.advertiser;
        if (platform::Text* text = row->cta.Get()) text->text = ad.callToAction;
        row->registered = true;
        // Takes the number saved when the ad loaded, because m_request changes with each new
        // request.
        row->nativeRequest = m_loadedRequest;
        row->SetActive(true);
        Invoke(
            "RequestAd", [this] { RequestAd(); }, kNextRequestSeconds);
    } catch (const std::exception& error) {
        Log().Error("Placing a native ad failed: {}", error.what());
    }
}

}  // namespace brondel
