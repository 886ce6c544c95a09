#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/media/VideoPlayerComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace brondel {

// Plays one file by path or URL with a play/pause button, a progress bar and a scrub bar;
// the my-videos preview plays recorded reactions with it.
class NewVideoUrlManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.NewVideoUrlManager")
public:
    // Editor-set; read when the object wakes.
    platform::Ref<platform::VideoPlayerComponent> videoPlayer;
    std::string Url;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Slider> m_CurrentTimerSlider;
    platform::Ref<platform::Slider> m_InteractiveSlider;
    platform::Ref<platform::Image> m_PlayPause_IMG;
    std::string m_PlaySprite;
    std::string m_PauseSprite;
    std::map<std::string, std::shared_ptr<const platform::VideoClip>> m_VideoClipsDictionary;
    bool m_LoadOnAwake = true;

    void LoadVideo();
    void PlayVideo();
    void Play();
    void Pause();
    void OnClick_PlayPause();
    void ScrubBarHeadMove();
    void ForceStopVideo();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void OnPrepared();
    void OnEnd();
    void SetControlsInteractable(bool interactable);
    void ShowIcon(const std::string& sprite);
    void ResetSliders();

    platform::Subscription m_prepared;
    platform::Subscription m_ended;
    platform::Subscription m_scrubbed;
};

}  // namespace brondel
