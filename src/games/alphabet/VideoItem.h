#pragma once

#include "data/CatalogueTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Image;
}

namespace brondel {

// A theme tile of the alphabet menu.
class VideoItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.VideoItem")
public:
    platform::Ref<platform::Image> coverImage;

    void OnInit(const VideoData& data);
    void OnItemClick();

private:
    VideoData videoData;
};

}  // namespace brondel
