#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Texture.h"
#include "platform/media/VideoPlayerComponent.h"

namespace brondel {

struct CharacterConfig;

// Plays the character's clip in the in-call screen: a shipped clip from the catalogue or
// the character's downloaded file, with a loading indicator and a stop latch.
class VideoManager : public platform::Component {
    DECLARE_COMPONENT("Brondel.VideoManager")
public:
    // The first instance that wakes while none is live; reads empty once it is destroyed.
    static VideoManager* instance();

    // Editor-set.
    platform::Ref<platform::VideoPlayerComponent> m_VideoPlayer;
    std::vector<std::shared_ptr<const platform::VideoClip>> m_VideoClip;
    bool m_AutoPlay = false;
    platform::Ref<platform::GameObject> loading;
    bool forceStop = false;

    // What ends the call when the clip runs out with m_AutoPlay on: by default the long
    // end-call tone and the in-call screen's end of call; tests replace them.
    std::function<void()> playLongEndCallSound;
    std::function<void()> endCallActive;

    void ChangeVideoSceneCall(int id);
    void PlayVideo();
    void Restart();
    void LoadingActive();
    void ForceStop();
    void ClearVideo();
    static void ClearOutRenderTexture(platform::Texture* renderTexture);
    bool Isplaying() const;

protected:
    void Awake() override;

private:
    const CharacterConfig* FindCharacter(int id) const;
    void SubscribePrepared();
    void OnPrepared();
    void OnClipEnd();
    void SetLoading(bool shown);
    platform::Routine PlayWhenReleased();

    // One each: preparing again replaces the listener rather than adding a second one.
    platform::Subscription m_prepared;
    platform::Subscription m_ended;
};

}  // namespace brondel
