/*
 * Builds the chat screen in code: a message list under the header, a board of question chips below
 * it and an input bar at the foot, with a reset button and a picture viewer over them. The height
 * constants drive that whole stack, so the areas still meet edge to edge when one of them changes.
 * Rows and chips are made as prefabs and handed to the list and the picker. The list is also given
 * the board and its chips' group, and the picker the input field, which ties the order in which
 * BuildChat makes them.
 */
#include "chat/ChatImageUI.h"
#include "chat/ChatItem.h"
#include "chat/ChatUI.h"
#include "chat/ChatView.h"
#include "chat/KeyboardManager.h"
#include "chat/QuestionItemView.h"
#include "chat/QuestionView.h"
#include "chat/TypingDots.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/showvideo/ShowVideoBuild.h"
#include "ui/HUD.h"

namespace brondel::showvideo {

using platform::Color;
using platform::GameObject;
using platform::TextAlignment;
using platform::Vector2;
using namespace build;

namespace {

// The messenger look: the character's bubbles white at the left, the user's in the
// accent colour at the right, on a soft backdrop.
const char* const kAccent = "#6c3ed2";
const char* const kInk = "#2a2140";
const char* const kMuted = "#6b6088";
const char* const kHeart = "pictures/ui/emoji_heart.png";
constexpr float kHeaderHeight = 220;
constexpr float kInputHeight = 170;
// Room for four question chips without a scroll.
constexpr float kBoardHeight = 480;
// With y running up from the screen's middle, the list starts at 960 - 220 = 740, where the header
// ends.
constexpr float kListTop = 960 - kHeaderHeight;
// The input bar and the board stand on the bottom banner's strip.
constexpr float kBoardTop = kAboveBanner + kInputHeight + kBoardHeight;
constexpr float kBubbleRadius = 36;
constexpr float kSideMargin = 36;
constexpr float kMessageFont = 38;
// Question chips: two a row, a fingertip high.
constexpr float kChipHeight = 126;
constexpr float kChipGap = 16;
// Two side margins of 30 and one gap of 16 leave (1080 - 60 - 16) / 2 = 502 for a chip. The
// board's grid repeats the 30 as its padding, so the two have to change together.
constexpr float kChipWidth = (1080 - 2 * 30 - kChipGap) / 2;

// A box with round corners that follows its object's size: a cross of two bands and a
// disc at each corner, all anchored to the object, so no code has to lay it out.
void RoundedBox(GameObject& box, Color colour, float radius) {
    // This clear image draws nothing. It gives the box an Image for Bubble and CharacterFrame to
    // fetch and keep, so they must call RoundedBox first; the visible colour is in the six pieces
    // below.
    auto& frame = box.AddComponent<platform::Image>();
    frame.color = {0, 0, 0, 0};
    frame.raycastTarget = false;
    auto part = [&](const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, const char* sprite) {
        GameObject& piece = box.scene().CreateObject(name, &box);
        platform::RectTransform& rect = platform::RectOf(piece);
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        platform::Image& image = sprite ? Picture(piece, sprite, colour) : Fill(piece, colour);
        image.raycastTarget = false;
    };
    const float d = 2 * radius;
    // Each band is inset by the corner's diameter in one direction: at radius 36 a 160 by 80
    // bubble gets one of 160 by 8 and one of 88 by 80. A box under 72 either way would give a band
    // a negative size. The pieces overlap, so a translucent colour would show darker where they
    // do.
    part("BandH", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -d}, nullptr);
    part("BandV", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-d, 0}, nullptr);
    // Anchor and pivot share the same corner, so a disc stays tucked into it whatever size the box
    // takes.
    part("CornerTL", {0, 1}, {0, 1}, {0, 1}, {d, d}, "pictures/ui/circle.png");
    part("CornerTR", {1, 1}, {1, 1}, {1, 1}, {d, d}, "pictures/ui/circle.png");
    part("CornerBL", {0, 0}, {0, 0}, {0, 0}, {d, d}, "pictures/ui/circle.png");
    part("CornerBR", {1, 0}, {1, 0}, {1, 0}, {d, d}, "pictures/ui/circle.png");
}

// A bubble anchored to the row's top at one side, with its label inside.
platform::Text& Bubble(GameObject& row, const char* frameName, const char* labelName, bool left, Color fill, Color ink,
                       platform::Ref<platform::Image>& frameRef) {
    GameObject& frame = Node(row, frameName, {160, 80});
    platform::RectTransform& rect = platform::RectOf(frame);
    // Both anchors and the pivot are on the bubble's own side, so a resized bubble grows inward
    // and down from a fixed corner, 36 in from the row's edge.
    rect.anchorMin = rect.anchorMax = {left ? 0.0f : 1.0f, 1};
    rect.pivot = {left ? 0.0f : 1.0f, 1};
    rect.anchoredPosition = {left ? kSideMargin : -kSideMargin, 0};
    RoundedBox(frame, fill, kBubbleRadius);
    frameRef = frame.GetComponent<platform::Image>()->SelfRef<platform::Image>();
    GameObject& text = Stretch(frame, labelName);
    // Leaves 30 free at either side and 8 above and below: the starting 160 by 80 frame has 100 by
    // 64 for words. Code that sizes the frame to its text has to add the same 60 and 16.
    platform::RectOf(text).sizeDelta = {-2 * 30.0f, -16};
    platform::Text& label = Label(text, "", kMessageFont, ink, TextAlignment::Left);
    label.spriteAsset = kHeart;
    label.raycastTarget = false;
    return label;
}

// One template serves both speakers: a row carries a bubble at either side, and the choice between
// them is left to the code that fills the row.
PrefabRef MessageRowTemplate() {
    return Prefab::Make("ChatItem", [](GameObject& root) {
        // The 80 high bubble plus 28 of space below it. The typing row has the same sum, and the
        // picture row keeps the same space with 572 + 28 = 600.
        platform::RectOf(root).sizeDelta = {0, 108};
        auto& item = root.AddComponent<ChatItem>();
        item.rect = platform::RectOf(root).SelfRef<platform::RectTransform>();
        item.santaMess =
            Bubble(root, "frameSantaMess", "santaMess", true, kWhite, Hex(kInk), item.frameSantaMess).SelfRef<platform::Text>();
        item.myMess = Bubble(root, "frameMyMess", "myMess", false, Hex(kAccent), kWhite, item.frameMyMess).SelfRef<platform::Text>();
    });
}

// The white frame of a row the character sends, in the row's top-left corner.
template <typename Row>
GameObject& CharacterFrame(GameObject& root, platform::Vector2 size, Row& item) {
    // Row can be a type with an image ref named frameSantaMess, which ChatItem and ChatImageUI
    // both have. The top-left pivot keeps that corner fixed if the frame is resized.
    GameObject& frame = Node(root, "frameSantaMess", size);
    platform::RectTransform& rect = platform::RectOf(frame);
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {kSideMargin, 0};
    RoundedBox(frame, kWhite, kBubbleRadius);
    item.frameSantaMess = frame.GetComponent<platform::Image>()->SelfRef<platform::Image>();
    return frame;
}

PrefabRef TypingRowTemplate() {
    return Prefab::Make("TypingRow", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {0, 108};
        auto& item = root.AddComponent<ChatItem>();
        item.rect = platform::RectOf(root).SelfRef<platform::RectTransform>();
        item.isSanta = true;
        GameObject& frame = CharacterFrame(root, {170, 80}, item);
        auto& dots = frame.AddComponent<TypingDots>();
        for (int i = 0; i < 3; ++i) {
            // The dots stand at -40, 0 and 40, 18 apart at 22 wide, and enter the list from left
            // to right, so an index in it is also a place in the row.
            GameObject& dot = Node(frame, "Dot" + std::to_string(i), {22, 22}, {-40.0f + 40.0f * static_cast<float>(i), -6});
            Picture(dot, "pictures/ui/circle.png", Hex("#a89cc8")).raycastTarget = false;
            dots.dots.push_back(platform::RectOf(dot).SelfRef<platform::RectTransform>());
        }
    });
}

PrefabRef PictureRowTemplate() {
    return Prefab::Make("ChatImageUI", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {0, 600};
        auto& item = root.AddComponent<ChatImageUI>();
        item.rect = platform::RectOf(root).SelfRef<platform::RectTransform>();
        item.isSanta = true;
        GameObject& frame = CharacterFrame(root, {440, 572}, item);

        // The frame is 40 larger both ways, which leaves a white border of 20 around the picture.
        GameObject& picture = Node(frame, "imageMessage", {400, 532});
        platform::Image& image = Picture(picture, "");
        image.preserveAspect = true;
        item.imageMessage = image.SelfRef<platform::Image>();
        platform::Ref<ChatImageUI> self = item.SelfRef<ChatImageUI>();
        picture.AddComponent<ButtonBase>().SetAction([self] {
            if (self) self->OnClick();
        });

        // The cover of a locked picture: its blurred copy, a lock and what unlocks it. It lets
        // touches through to the picture's one button, which unlocks while the cover shows.
        GameObject& cover = Node(frame, "blurMask", {400, 532});
        platform::Image& blurred = Picture(cover, "");
        // Same box and same fitting as the picture beneath, so a blurred copy of equal proportions
        // covers it exactly.
        blurred.preserveAspect = true;
        blurred.raycastTarget = false;
        Fill(Stretch(cover, "Shade"), Hex("#1b1530", 0.5f)).raycastTarget = false;
        GameObject& badge = Node(cover, "Lock", {120, 120}, {0, 60});
        Picture(badge, "pictures/ui/circle.png", Hex("#f59e0b")).raycastTarget = false;
        Picture(Node(badge, "Icon", {64, 64}), "pictures/ui/icon_lock.png").raycastTarget = false;
        platform::Text& hint = Localized(Node(cover, "Hint", {360, 120}, {-0.0f, -70}), "Watch an ad to see the picture", 34, kWhite);
        hint.bold = true;
        hint.raycastTarget = false;
        // The ref is to the cover as a whole: hiding it takes the blurred copy, shade, lock and
        // hint away together and leaves the picture's button in place.
        item.blurMask = cover.SelfRef();
    });
}

PrefabRef QuestionTemplate() {
    return Prefab::Make("QuestionItemView", [](GameObject& root) {
        platform::RectOf(root).sizeDelta = {kChipWidth, kChipHeight};
        auto& layout = root.AddComponent<platform::LayoutElement>();
        layout.preferredHeight = kChipHeight;
        auto& item = root.AddComponent<QuestionItemView>();
        platform::Image& background = Picture(root, "pictures/ui/card_bar.png", Hex("#ede6fb"));
        background.preserveAspect = false;
        item.imgBg = background.SelfRef<platform::Image>();
        GameObject& text = Stretch(root, "question");
        // Leaves 502 - 60 = 442 for the question, and a longer one shrinks instead of running out
        // of the chip.
        platform::RectOf(text).sizeDelta = {-60, 0};
        platform::Text& label = Shrinking(Label(text, "", 38, Hex(kAccent)));
        label.bold = true;
        label.spriteAsset = kHeart;
        label.raycastTarget = false;
        item.question = label.SelfRef<platform::Text>();
        item.onClick = root.AddComponent<ButtonBase>().SelfRef<ButtonBase>();
    });
}

void Header(GameObject& screen, ChatUI& chat) {
    GameObject& bar = Node(screen, "Header", {1080, kHeaderHeight}, {0, 960 - kHeaderHeight / 2});
    Fill(bar, Hex(kAccent)).raycastTarget = true;
    chat.back = Button(bar, "back", {126, 126}, {-462, -10}, "pictures/ui/icon_back.png").SelfRef<ButtonBase>();
    GameObject& ring = Node(bar, "AvatarRing", {148, 148}, {-335, -10});
    Picture(ring, "pictures/ui/circle.png", Hex("#e6defa")).raycastTarget = false;
    platform::Image& avatar = Picture(Node(bar, "avatar", {136, 136}, {-335, -10}), "pictures/ui/avatar_placeholder.png");
    avatar.ellipse = true;
    avatar.raycastTarget = false;
    chat.avatar = avatar.SelfRef<platform::Image>();
    platform::Text& name = Label(Node(bar, "characterName", {380, 72}, {-50, 22}), "", 54, kWhite, TextAlignment::Left);
    name.bold = true;
    chat.characterName = name.SelfRef<platform::Text>();
    // The chat is given no ref to this line, so its dot and word stay as they are built.
    GameObject& online = Node(bar, "Online", {380, 50}, {-50, -42});
    Picture(Node(online, "Dot", {22, 22}, {-180, 0}), "pictures/ui/circle.png", Hex("#4ade80")).raycastTarget = false;
    GameObject& onlineText = Node(online, "Text", {340, 50}, {10, 0});
    Localized(onlineText, "online", 36, Hex("#e8ddff"), TextAlignment::Left);
    // The three buttons are 126 wide and 130 apart, and the last ends at 460 + 63 = 523, inside
    // the half width of 540. A further one would have to take its room from the name.
    chat.btnCall = Button(bar, "btnCall", {126, 126}, {200, -10}, "pictures/ui/phone_glyph.png").SelfRef<ButtonBase>();
    chat.btnVideo = Button(bar, "btnVideo", {126, 126}, {330, -10}, "pictures/ui/video_marker.png").SelfRef<ButtonBase>();
    chat.btnSettings = Button(bar, "btnSettings", {126, 126}, {460, -10}, "pictures/ui/icon_settings.png").SelfRef<ButtonBase>();
}

ChatView& MessageList(GameObject& screen) {
    // The list gets what is left between header and board, so a taller board or input bar shortens
    // it by the same amount.
    const float height = kListTop - kBoardTop;
    GameObject& view = Node(screen, "Scroll View", {1080, height}, {0, (kListTop + kBoardTop) / 2});
    GameObject& content = ScrollArea(view);

    auto& chat = view.AddComponent<ChatView>();
    chat.container = platform::RectOf(content).SelfRef<platform::RectTransform>();
    // ScrollArea gives the view its ScrollRect, which is dereferenced here without a check, so it
    // has to run first.
    chat._scrollRect = view.GetComponent<platform::ScrollRect>()->SelfRef<platform::ScrollRect>();
    chat.template1LINE = MessageRowTemplate();
    chat.templateWaitingMessage = TypingRowTemplate();
    chat.templateImage = PictureRowTemplate();
    chat.defaultReplies = {"Hmm, I do not know that one. Pick a question below!", "Oh! Tell me more with a question below.",
                           "Hee hee, you are funny! Try one of my questions."};
    chat.pictureCue = "Look, I took a picture for you!";

    // A child of the view, not of the scrolled content, so it stays put while messages move. Its
    // middle is 90 under the view's top, which leaves 45 free above it.
    GameObject& hint = Node(view, "status", {760, 90}, {0, height / 2 - 90});
    Picture(hint, "pictures/ui/card_bar.png", Hex("#ffffff", 0.8f)).raycastTarget = false;
    Localized(Stretch(hint, "Text", 10), "Pick a question below to start chatting", 34, Hex(kMuted));
    chat.status = hint.SelfRef();
    return chat;
}

QuestionView& Board(GameObject& screen, ChatView& chat) {
    GameObject& board = Node(screen, "chatBoard", {1080, kBoardHeight}, {0, kBoardTop - kBoardHeight / 2});
    Fill(board, Hex("#f7f4fd")).raycastTarget = true;
    Fill(Node(board, "Edge", {1080, 3}, {0, kBoardHeight / 2 - 1.5f}), Hex("#e3dcf5")).raycastTarget = false;
    GameObject& view = Node(board, "Questions", {1080, kBoardHeight - 20});
    // Two chips a row, each a full finger high: three rows fit the board, more scroll.
    GameObject& content = ScrollArea(view);
    // Makes the content as tall as its rows, which gives the scroll its range. Six chips need 3 *
    // 126 + 2 * 16 + 40 = 450 of the 460 high view; a seventh opens a fourth row, 592 in all, and
    // the board scrolls.
    content.AddComponent<platform::ContentSizeFitter>().verticalFit = platform::FitMode::PreferredSize;
    auto& grid = content.AddComponent<platform::GridLayoutGroup>();
    grid.cellSize = {kChipWidth, kChipHeight};
    grid.spacing = {kChipGap, kChipGap};
    grid.constraint = platform::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.childAlignment = platform::TextAnchor::UpperCenter;
    grid.padding = {30, 30, 20, 20};
    // A single group above all the chips, so the chat can act on the whole set without knowing the
    // chips one by one.
    auto& taps = content.AddComponent<platform::CanvasGroup>();
    chat.questionListRaycaster = taps.SelfRef<platform::CanvasGroup>();
    chat.chatBoard = board.SelfRef();

    auto& picker = board.AddComponent<QuestionView>();
    picker.template_ = QuestionTemplate();
    picker.container = content.SelfRef();
    picker.bgSprites = "pictures/ui/card_bar.png";
    return picker;
}

platform::InputField& InputBar(GameObject& screen, ChatUI& chat) {
    // The bar stands on the banner's strip, which shows the screen's backdrop while no
    // banner is up, as on the other screens.
    GameObject& bar = Node(screen, "InputBar", {1080, kInputHeight}, {0, kAboveBanner + kInputHeight / 2});
    Fill(bar, kWhite).raycastTarget = true;
    Fill(Node(bar, "Edge", {1080, 3}, {0, kInputHeight / 2 - 1.5f}), Hex("#e3dcf5")).raycastTarget = false;
    constexpr float kRowY = 0;
    GameObject& box = Node(bar, "message", {840, 126}, {-80, kRowY});
    Picture(box, "pictures/ui/card_bar.png", Hex("#f1edf9")).preserveAspect = false;
    auto& field = box.AddComponent<platform::InputField>();
    GameObject& area = Stretch(box, "Text Area");
    platform::RectOf(area).sizeDelta = {-80, -20};
    platform::Text& text = Label(Stretch(area, "Text"), "", 42, Hex(kInk), TextAlignment::Left);
    // Keeps a long message on one line, as the field is a single row high.
    text.wordWrap = false;
    text.raycastTarget = false;
    platform::Text& hint = Localized(Stretch(area, "Placeholder"), "Type a message", 42, Hex(kMuted), TextAlignment::Left);
    hint.raycastTarget = false;
    field.textComponent = text.SelfRef<platform::Text>();
    field.placeholder = hint.SelfRef<platform::Graphic>();
    field.textViewport = platform::RectOf(area).SelfRef<platform::RectTransform>();
    field.SetCharacterLimit(120);
    ButtonBase& send = Button(bar, "send", {126, 126}, {440, kRowY}, "pictures/ui/circle.png", Hex(kAccent));
    send.buttonType = ButtonType::sendMessage;
    Picture(Node(send.gameObject(), "Icon", {66, 66}, {4, 0}), "pictures/ui/icon_send.png").raycastTarget = false;
    chat.send = send.SelfRef<ButtonBase>();
    return field;
}

void ResetButton(GameObject& screen, ChatUI& chat) {
    // Centred on the board but a child of the screen, so hiding the board leaves the button as it
    // is.
    ButtonBase& reset = Button(screen, "btnReset", {560, 136}, {0, kBoardTop - kBoardHeight / 2}, "pictures/ui/pill.png", Hex(kAccent));
    Picture(Node(reset.gameObject(), "Icon", {70, 70}, {-190, 0}), "pictures/ui/icon_reset.png").raycastTarget = false;
    Localized(Node(reset.gameObject(), "Label", {380, 80}, {40, 0}), "Start again", 48, kWhite).bold = true;
    chat.btnReset = reset.SelfRef<ButtonBase>();
}

void ZoomImage(GameObject& screen, ChatUI& chat) {
    GameObject& viewer = Stretch(screen, "zoomImage");
    // Child 0 carries the picture.
    platform::Image& picture = Picture(Node(viewer, "Image", {960, 1280}, {0, 60}), "");
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The backdrop is on the viewer itself, so it lies behind the picture although it is added
    // later. It takes touches, which keeps them from the chat underneath while the viewer is up.
    Fill(viewer, Hex("#0b0818", 0.9f)).raycastTarget = true;
    // Has to be made after the picture, which would otherwise lose its place as child 0.
    Localized(Node(viewer, "Hint", {800, 70}, {0, -700}), "Tap to close", 40, Hex("#d9d1f0"));
    viewer.AddComponent<ButtonBase>();
    viewer.SetActive(false);
    chat.zoomImage = viewer.SelfRef();
}

}  // namespace

void BuildChat(GameObject& hud, HUD& hub) {
    ChatUI& chat = Screen<ChatUI>(hud, "ChatUI", "pictures/ui/bg_screen.png");
    GameObject& root = chat.gameObject();
    // The text field is a selectable and asks its group; hidden, the group still blocks
    // every tap, so only the shown chat can be typed into.
    chat.Group->interactable = true;
    root.AddComponent<KeyboardManager>();
    // The order counts: Board writes into the list, and the picker needs the field that InputBar
    // returns. Later siblings are drawn over earlier ones, so the reset button follows the board
    // and the viewer comes last, above the header too.
    ChatView& list = MessageList(root);
    chat.chat = list.SelfRef<ChatView>();
    QuestionView& picker = Board(root, list);
    chat.question = picker.SelfRef<QuestionView>();
    platform::InputField& field = InputBar(root, chat);
    chat.message = field.SelfRef<platform::InputField>();
    // The picker and the chat share one ref, so both work on the same input field.
    picker.message = chat.message;
    ResetButton(root, chat);
    Header(root, chat);
    ZoomImage(root, chat);
    hub.Chat = chat.SelfRef<ChatUI>();
}

}  // namespace brondel::showvideo
