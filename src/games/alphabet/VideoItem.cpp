/*
 * Shows a theme's cover and, when tapped, stores the theme's index in the global holder before
 * loading the story scene, so the choice is in place when that scene starts.
 */
#include "games/alphabet/VideoItem.h"

#include "data/GloabalVirable.h"
#include "framework/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"

namespace brondel {

void VideoItem::OnInit(const VideoData& data) {
    videoData = data;
    if (coverImage) coverImage->sprite = data.coverImage.path;
}

void VideoItem::OnItemClick() {
    if (GloabalVirable* holder = GloabalVirable::instance()) holder->SetVideoAsset(videoData.index);
    engine().Scenes().LoadScene(SceneName::Story);
}

}  // namespace brondel
