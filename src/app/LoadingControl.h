#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/routine/Routine.h"

namespace platform {
class Slider;
class Image;
}  // namespace platform

namespace brondel {

// The loading screen: loads the content scene held in the background, shows a six-second
// bar, offers an app-open ad and only then lets the content scene appear.
class LoadingControl : public platform::Component {
    DECLARE_COMPONENT("Brondel.LoadingControl")
public:
    platform::Ref<platform::Slider> slider;
    std::shared_ptr<platform::AsyncOperation> async;
    int time = 0;

    void LoadScene(int id);

protected:
    void Start() override;

private:
    platform::Routine LoadingSequence(int id);
};

// The other loading screen: the same wait and bar on an image fill, without the hand-off.
class Splash : public platform::Component {
    DECLARE_COMPONENT("Brondel.Splash")
public:
    platform::Ref<platform::Image> slider;
    std::shared_ptr<platform::AsyncOperation> async;
    int time = 0;

protected:
    void Start() override;

private:
    platform::Routine LoadingSequence(int id);
};

}  // namespace brondel
