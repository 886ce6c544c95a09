/*
 * Declares the state of the URL playlist player: references to the controls it drives, the sprites
 * and colours for their states, and the playback flags. The index, the clip dictionary and the
 * shuffle source together decide which video comes next and whether it needs preparing.
 */
#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SeededRandom.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace brondel {

// A playlist player over a list of URLs: next and previous, shuffle, loop, mute, volume and
// a portrait/landscape flip. Works wherever a screen places it.
class VideoURLManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.VideoURLManager")
public:
    platform::Ref<platform::VideoPlayerComponent> m_VideoPlayer;
    std::vector<std::string> m_VideoURLS;
    platform::Ref<platform::RawImage> m_RawImage;
    // Replaced by a new texture of swapped size on each flip, so a pointer kept elsewhere goes
    // stale.
    std::shared_ptr<platform::Texture> m_RenderTexture;
    platform::Ref<platform::Slider> m_CurrentTimerSlider;
    // The draggable bar; its maximum is rounded down to whole seconds during playback, while
    // m_CurrentTimerSlider uses the full length.
    platform::Ref<platform::Slider> m_InteractiveSlider;
    platform::Ref<platform::Slider> m_VolumeSlider;
    platform::Ref<platform::Image> m_PlayPause_IMG;
    std::string m_PlaySprite;
    std::string m_PauseSprite;
    platform::Ref<platform::Text> m_CurrentTime;
    platform::Ref<platform::Text> m_TotalTime;
    platform::Ref<platform::Image> m_SoundImage;
    std::string m_SoundOn;
    std::string m_SoundOff;
    platform::Ref<platform::Image> m_ShuffleImage;
    platform::Color m_Shuffle_Enabled;
    platform::Color m_Shuffle_Disabled{1, 1, 1, 0.5f};
    platform::Ref<platform::GameObject> m_SpinnerObj;
    // Governs what happens when a video ends, not whether one starts; m_LoadOnAwake decides the
    // first load.
    bool m_AutoPlay = true;
    bool m_LandscapeMode = false;
    bool m_Loop = false;
    platform::Ref<platform::Image> m_LoopImage;
    platform::Color m_Loop_Enabled;
    platform::Color m_Loop_Disabled{1, 1, 1, 0.5f};
    // Keyed by URL. A null value marks a URL that still has to be prepared, and OnPrepared fills
    // it in.
    std::map<std::string, std::shared_ptr<const platform::VideoClip>> m_VideoClipsDictionary;
    // An index into m_VideoURLS, or -1 before the first choice. OnClick_PlayPause relies on the
    // negative value to tell loading from resuming.
    int m_VideoClipIndex = -1;
    bool m_LoadOnAwake = true;
    bool m_Shuffle = false;
    bool _debug = false;

    void OnClick_PlayPause();
    void OnClick_Next();
    void OnClick_Previous();
    void OnClick_ToggleMute();
    void OnClick_Shuffle();
    void OnClick_Loop();
    void OnClick_FlipOrientation();
    void ScrubBarHeadMove();
    void UpdateVolume();

protected:
    void Start() override;
    void Update() override;

private:
    std::string NextUrl();
    std::string PreviousUrl();
    std::string ShuffledUrl();
    void LoadAndPlay(const std::string& url);
    void OnPrepared();
    void OnEnd();
    void ShowIcon(const std::string& sprite);
    void ResetSliders();

    platform::SeededRandom m_random;
    // Start sets both subscriptions, and only when m_VideoPlayer is already assigned.
    platform::Subscription m_prepared;
    platform::Subscription m_ended;
};

}  // namespace brondel
