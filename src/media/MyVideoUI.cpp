/*
 * Drives the screen that lists recorded videos and plays, shares and deletes them. BuildRows()
 * fills one row per entry of the model and gives it two callbacks that lead back into the screen.
 * For a delete, the row calls AskDelete(), which marks it and asks for the confirmation; the
 * DeleteMyVideo event then reaches the rows, and the marked one calls back to remove the entry and
 * rebuild the list. Callbacks kept for later hold a Ref and test it, since their object may be
 * gone when a button, timer or ad break runs them.
 */
#include "media/MyVideoUI.h"

#include <algorithm>

#include "ads/AdSlots.h"
#include "framework/EventDispatcherExtension.h"
#include "framework/PoolManager.h"
#include "media/DeleteUI.h"
#include "media/NewVideoUrlManager.h"
#include "media/VideoDateLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceBridge.h"
#include "platform/media/PictureFile.h"
#include "platform/services/Localization.h"
#include "platform/storage/Files.h"
#include "ui/Navigator.h"

namespace brondel {

namespace {

// The action a phone's share sheet is started with, naming the file to share.
constexpr const char* kShareAction = "android.intent.action.SEND";

// `done` holds whatever must follow the ad break; it may run after the caller has returned, so it
// has to check its own objects.
void AfterAd(const std::string& placement, std::function<void()> done) { AdGate::Break(placement, std::move(done)); }

}  // namespace

// ---- MyVideoDispayItem ----

void MyVideoDispayItem::Start() {
    platform::Ref<MyVideoDispayItem> self = SelfRef<MyVideoDispayItem>();
    if (btnTrash)
        btnTrash->SetAction([self] {
            if (self && self->screen) self->screen->AskDelete(*self);
        });
    if (btnSelect)
        btnSelect->SetAction([self] {
            if (!self) return;
            AdGate::HideMrec();
            if (self->onSelected) self->onSelected(self->model);
        });
    if (btnShare)
        btnShare->SetAction([self] {
            if (self) self->Share();
        });
    ListenForDeleteAnswer();
}

// The delete confirmation answers through the event bus; only the row that asked acts on it.
void MyVideoDispayItem::ListenForDeleteAnswer() {
    platform::Ref<MyVideoDispayItem> self = SelfRef<MyVideoDispayItem>();
    if (EventDispatcher::HasInstance())
        m_deleteListener = EventDispatcher::Instance().Subscribe(EventID::DeleteMyVideo, [self](const std::any&) {
            // The event names no entry, so `deleteAsked` alone decides which row acts. It is
            // cleared before the callback, which rebuilds the rows.
            if (!self || !self->deleteAsked) return;
            self->deleteAsked = false;
            if (self->onDeleted) self->onDeleted(self->model);
        });
}

// The subscription is held by the dispatcher, not by the row alone, so it has to be ended along
// with the row.
void MyVideoDispayItem::OnDestroy() { m_deleteListener.Cancel(); }

void MyVideoDispayItem::UpdateUI(const MyVideoItemData& entry, EntryAction deleted, EntryAction selected) {
    // Rows are reused for other entries. A delete mark left from the earlier entry would let the
    // next confirmation remove the new one.
    sharing = false;
    deleteAsked = false;
    model = entry;
    onDeleted = std::move(deleted);
    onSelected = std::move(selected);
    if (txtVideoName) txtVideoName->text = entry.Name;
    if (txtVideoDes) txtVideoDes->text = VideoDateLine(engine(), entry.Des);
    // An empty path counts as missing too. ShareRoutine() relies on this result, which is as old
    // as the row's last UpdateUI().
    m_fileMissing = entry.Url.empty() || !platform::files::Exists(entry.Url);
    if (m_fileMissing) Log().Warning("My videos: the file of '{}' ({}) is missing", entry.Name, entry.Url);
    if (missing) missing->SetActive(m_fileMissing);
    if (btnShare) btnShare->interactable = !m_fileMissing;

    if (icon) icon->sprite = defaultIcon;
    platform::RawImage* picture = thumbnail.Get();
    if (!picture) return;
    std::optional<platform::Texture> read;
    if (!entry.UrlThumb.empty()) read = platform::ReadPictureFile(entry.UrlThumb);
    if (read) {
        picture->texture = std::make_shared<platform::Texture>(std::move(*read));
        // A reused row may have had its picture disabled by an entry without a thumbnail, so it is
        // enabled again here.
        picture->SetEnabled(true);
    } else {
        // No thumbnail file: the row keeps the default picture.
        picture->texture.reset();
        picture->SetEnabled(false);
    }
}

void MyVideoDispayItem::Share() {
    if (sharing) return;
    sharing = true;
    StartRoutine(ShareRoutine());
}

platform::Routine MyVideoDispayItem::ShareRoutine() {
    platform::Ref<MyVideoDispayItem> self = SelfRef<MyVideoDispayItem>();
    co_await platform::EndOfFrame;
    // The row can be destroyed during the wait, so this test comes before any member is touched.
    if (!self) co_return;
    if (m_fileMissing) co_return;
    platform::DeviceBridge* device = engine().services().device;
    if (!device) co_return;
    const std::string uri = "file://" + model.Url;
    Log().Info("My videos: sharing {}", model.Url);
    if (!device->StartActivity({kShareAction, uri}))
        device->ShowToast(platform::Localization::Of(engine()).GetString("Tavrel", "The video file is missing"));
}

// ---- PreviewMyVideoUI ----

void PreviewMyVideoUI::Start() {
    platform::Ref<PreviewMyVideoUI> self = SelfRef<PreviewMyVideoUI>();
    if (btnBack)
        btnBack->SetAction([self] {
            if (self) self->Back();
        });
}

void PreviewMyVideoUI::Active(const MyVideoItemData& model) {
    // The path is set before the preview is activated, so the player does not wake with the
    // previous video's path.
    if (NewVideoUrlManager* player = videoUrlManager.Get()) player->Url = model.Url;
    gameObject().SetActive(true);
    Navigator::Of(engine()).LockMessagePopUp(true);
    // The player wakes with the preview; it loads the file a moment later.
    platform::Ref<NewVideoUrlManager> player = videoUrlManager;
    engine().Tweens().DelayedCall(SelfRef(), kLoadDelay, [player] {
        if (player) player->LoadVideo();
    });
}

void PreviewMyVideoUI::Back() {
    platform::Ref<PreviewMyVideoUI> self = SelfRef<PreviewMyVideoUI>();
    AfterAd("prev_back", [self] {
        if (!self) return;
        AdGate::ShowMrec(MrecSpot::Bottom);
        // The player is stopped before its preview is deactivated.
        if (NewVideoUrlManager* player = self->videoUrlManager.Get()) player->ForceStopVideo();
        self->gameObject().SetActive(false);
    });
}

// Releases the lock taken in Active(). Doing it here rather than in Back() also covers a preview
// that is disabled in another way, as when Open() hides it.
void PreviewMyVideoUI::OnDisable() { Navigator::Of(engine()).LockMessagePopUp(false); }

// ---- MyVideoUI ----

MyVideoData* MyVideoUI::Model() const { return Navigator::Of(engine()).Videos(); }

void MyVideoUI::AddEvent() {
    platform::Ref<MyVideoUI> self = SelfRef<MyVideoUI>();
    if (btnBack)
        btnBack->SetAction([self] {
            if (self) self->OnBack();
        });
}

void MyVideoUI::Open() {
    UIBase::Open();
    if (preview) preview->gameObject().SetActive(false);
    BuildRows();
}

void MyVideoUI::PhysicalBack() {
    // Back closes one layer at a time: first the preview, then the delete confirmation, and the
    // screen itself only when neither is shown.
    if (preview && preview->shown()) {
        preview->Back();
        return;
    }
    if (DeleteUI* confirm = SceneInstance<DeleteUI>::Find(engine()); confirm && confirm->shown()) {
        confirm->Close();
        return;
    }
    UIBase::PhysicalBack();
}

void MyVideoUI::OnBack() {
    AdGate::HideMrec();
    platform::Ref<MyVideoUI> self = SelfRef<MyVideoUI>();
    AfterAd("myvideo_back", [self] {
        // The screen or the hub may be gone by the time the ad break ends, and Navigator::Of() is
        // used only after both are checked.
        if (!self || !Navigator::HasHub(self->engine())) return;
        Navigator::Of(self->engine()).OpenHome();
        PostEvent(*self, EventID::ShowBottmNav);
    });
}

void MyVideoUI::BuildRows() {
    MyVideoData* data = Model();
    // The rows are built from a copy, so the loop does not depend on the model's own vector.
    // Without a model the list counts as empty and the empty state is shown.
    const std::vector<MyVideoItemData> videos = data ? data->Videos : std::vector<MyVideoItemData>{};
    platform::Ref<MyVideoUI> self = SelfRef<MyVideoUI>();
    // Rows destroyed elsewhere are dropped first; the reuse branch below calls Get() on an entry
    // without testing it for null.
    std::erase_if(items, [](const platform::Ref<MyVideoDispayItem>& row) { return !row; });
    for (size_t i = 0; i < videos.size(); ++i) {
        MyVideoDispayItem* row = nullptr;
        // Existing rows are refilled before new ones are spawned: with 3 rows and 5 videos, rows 0
        // to 2 are reused and two are added.
        if (i < items.size()) {
            row = items[i].Get();
            row->gameObject().SetActive(true);
        } else {
            row = PoolManager::Instance()->Spawn<MyVideoDispayItem>(rowTemplate, container.Get(), RegisterPoolIfNeed::Yes);
            if (!row) return;
            row->screen = self;
            items.push_back(row->SelfRef<MyVideoDispayItem>());
        }
        row->UpdateUI(
            videos[i],
            [self](const MyVideoItemData& entry) {
                // The removal has to come before the rebuild: `entry` can be the row's own model,
                // which BuildRows() overwrites, and the rebuild must read the shortened list.
                if (!self) return;
                if (MyVideoData* list = self->Model()) list->Remove(self->engine(), entry);
                self->BuildRows();
            },
            [self](const MyVideoItemData& entry) {
                if (self) self->OpenPreview(entry);
            });
    }
    // Spare rows are hidden and kept for later: with 5 rows and 3 videos, rows 3 and 4 go dark.
    for (size_t i = videos.size(); i < items.size(); ++i) items[i]->gameObject().SetActive(false);
    if (emptyState) emptyState->SetActive(videos.empty());
}

void MyVideoUI::AskDelete(MyVideoDispayItem& row) {
    // A refused confirmation leaves its row marked. Without this reset, refusing video A and then
    // accepting for video B would delete both.
    for (const platform::Ref<MyVideoDispayItem>& other : items)
        if (other) other->deleteAsked = false;
    row.deleteAsked = true;
    Navigator::Of(engine()).ShowDelete();
}

void MyVideoUI::OpenPreview(const MyVideoItemData& entry) {
    // The entry becomes the current one even when its file turns out to be missing below.
    if (MyVideoData* data = Model()) data->Current = entry;
    // Checked again here because the file may have vanished since the row was filled.
    if (!platform::files::Exists(entry.Url)) {
        // The list keeps the entry; the player is never handed a file that is not there.
        Log().Error("My videos: cannot play '{}': {} is missing", entry.Name, entry.Url);
        if (platform::DeviceBridge* device = engine().services().device)
            device->ShowToast(platform::Localization::Of(engine()).GetString("Tavrel", "The video file is missing"));
        return;
    }
    if (preview) preview->Active(entry);
}

size_t MyVideoUI::shownRows() const {
    // `items` also holds the hidden spare rows, so its size alone would count too many.
    return static_cast<size_t>(std::count_if(
        items.begin(), items.end(), [](const platform::Ref<MyVideoDispayItem>& row) { return row && row->gameObject().activeSelf(); }));
}

}  // namespace brondel
