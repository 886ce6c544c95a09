#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/EventDispatcher.h"
#include "framework/Prefab.h"
#include "media/MyVideoData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "ui/UIBase.h"
#include "ui/controls/ButtonBase.h"

namespace brondel {

class NewVideoUrlManager;
class MyVideoUI;

// One row of the my-videos list: the thumbnail (or the default picture), the name, the date
// and length line, and the trash, share and select controls.
class MyVideoDispayItem : public platform::Component {
    DECLARE_COMPONENT("Brondel.MyVideoDispayItem")
public:
    using EntryAction = std::function<void(const MyVideoItemData&)>;

    std::string defaultIcon;
    platform::Ref<platform::Image> icon;
    // The thumbnail file, shown over `icon` once it is read.
    platform::Ref<platform::RawImage> thumbnail;
    platform::Ref<platform::Text> txtVideoName;
    platform::Ref<platform::Text> txtVideoDes;
    platform::Ref<ButtonBase> btnTrash;
    platform::Ref<ButtonBase> btnSelect;
    platform::Ref<ButtonBase> btnShare;
    // Shown instead of the play badge when the entry's video file is gone.
    platform::Ref<platform::GameObject> missing;
    platform::Ref<MyVideoUI> screen;
    MyVideoItemData model;
    EntryAction onDeleted;
    EntryAction onSelected;
    bool sharing = false;
    // Set by the trash button; the confirmation of the delete popup removes this row's entry.
    bool deleteAsked = false;

    void UpdateUI(const MyVideoItemData& entry, EntryAction deleted, EntryAction selected);
    bool fileMissing() const { return m_fileMissing; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ListenForDeleteAnswer();
    void Share();
    platform::Routine ShareRoutine();

    platform::Subscription m_deleteListener;
    bool m_fileMissing = false;
};

// The full-screen player of one recorded video.
class PreviewMyVideoUI : public platform::Component {
    DECLARE_COMPONENT("Brondel.PreviewMyVideoUI")
public:
    static constexpr double kLoadDelay = 0.02;

    platform::Ref<NewVideoUrlManager> videoUrlManager;
    platform::Ref<ButtonBase> btnBack;

    void Active(const MyVideoItemData& model);
    // The back button and the back key: an ad break, then the list again.
    void Back();
    bool shown() const { return gameObject().activeSelf(); }

protected:
    void Start() override;
    void OnDisable() override;
};

// The list of the user's recorded reactions.
class MyVideoUI : public UIBase {
    DECLARE_COMPONENT("Brondel.MyVideoUI")
public:
    platform::Ref<PreviewMyVideoUI> preview;
    platform::Ref<ButtonBase> btnBack;
    PrefabRef rowTemplate;
    platform::Ref<platform::GameObject> container;
    platform::Ref<platform::GameObject> emptyState;
    std::vector<platform::Ref<MyVideoDispayItem>> items;

    // The hub's list (HUD.Data), through the navigator; empty when there is no hub.
    MyVideoData* Model() const;

    void AddEvent() override;
    void Open() override;
    void PhysicalBack() override;
    void BuildRows();
    // The row whose trash button was pressed last is the one a confirmation removes.
    void AskDelete(MyVideoDispayItem& row);
    void OpenPreview(const MyVideoItemData& entry);
    void OnBack();
    // Rows bound to an entry now (the others are hidden, kept for later).
    size_t shownRows() const;
};

}  // namespace brondel
