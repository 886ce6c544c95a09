/*
 * Turns the state of the desktop device bridge and the torch into draw items laid over the app,
 * and clicks and keys on the permission prompt into answers. Update finds new events by comparing
 * the bridge's counters with those seen last, and times them against the clock it is given; Build
 * then draws from that state without changing it. The prompt is not stored: its question and
 * rectangles are worked out from the bridge at each call, so drawing and hit testing agree. A
 * larger y is higher on the screen throughout.
 */
#include "platform/render/SystemOverlay.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "platform/device/desktop/DesktopDeviceBridge.h"
#include "platform/media/Torch.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace platform {

namespace {

constexpr double kFadeSeconds = 0.25;

// Toasts: a dark pill above the navigation area.
constexpr float kToastFontSize = 40;
constexpr float kToastPadding = 36;
// Measured up from the bottom of the screen to the toast's lower edge; kNoteTop, kTorchTop and
// kBannerTop are measured down from the top instead.
constexpr float kToastBottom = 240;
constexpr Color kToastColour{0.2f, 0.2f, 0.2f, 0.9f};

// The permission prompt: a light card in the middle of a dimmed screen, the question on
// top and the two answers stacked under it, as phones show it in portrait.
constexpr Color kBackdrop{0, 0, 0, 0.6f};
constexpr Color kCard{0.95f, 0.95f, 0.97f, 1};
constexpr Color kQuestionColour{0.11f, 0.11f, 0.13f, 1};
constexpr Color kButton{0.86f, 0.89f, 0.96f, 1};
constexpr Color kButtonPressed{0.76f, 0.81f, 0.93f, 1};
constexpr Color kButtonText{0.04f, 0.34f, 0.82f, 1};
constexpr float kCardWidthShare = 0.86f;
constexpr float kCardPadding = 64;
constexpr float kQuestionFontSize = 50;
constexpr float kQuestionGap = 64;
constexpr float kButtonHeight = 140;
constexpr float kButtonGap = 20;
constexpr float kButtonFontSize = 46;
constexpr const char* kAllow = "Allow";
constexpr const char* kDeny = "Don't allow";

// The torch: a lit flash in a small dark pill at the top of the screen.
constexpr float kTorchWidth = 120;
constexpr float kTorchHeight = 72;
constexpr float kTorchTop = 20;
constexpr float kTorchFontSize = 58;
constexpr Color kTorchPill{0, 0, 0, 0.6f};
constexpr Color kTorchLight{1, 0.84f, 0.2f, 1};
constexpr const char* kTorchGlyph = "\u26A1";

// The note on an opened intent or URL: a dark card under the status bar.
constexpr float kNoteFontSize = 38;
constexpr float kNotePadding = 32;
constexpr float kNoteTop = 120;
constexpr Color kNoteColour{0.12f, 0.12f, 0.16f, 0.92f};

// A delivered notification: a light card dropping in under the status bar, the app's icon
// and name on top, the title and the body under them.
constexpr float kBannerMargin = 36;
constexpr float kBannerTop = 48;
constexpr float kBannerPadding = 36;
constexpr float kBannerIcon = 72;
constexpr float kBannerAppSize = 32;
constexpr float kBannerTitleSize = 42;
constexpr float kBannerBodySize = 38;
constexpr Color kBannerCard{0.97f, 0.97f, 0.99f, 1};
constexpr Color kBannerMuted{0.42f, 0.43f, 0.48f, 1};
constexpr Color kBannerText{0.10f, 0.10f, 0.13f, 1};

// Texts from the app are shown as typed: no tags.
DrawItem PlainText(const std::string& text, Rect rect, float fontSize, Color color, bool bold = false) {
    DrawItem item = MakeColorItem(rect, color);
    item.content = TextDraw{CachedTextLayout(text, fontSize, bold, false, rect.width, DefaultFontMetrics()), TextAlignment::Center, {}};
    return item;
}

TextLayout Measure(const std::string& text, float fontSize, float maxWidth, bool bold = false) {
    return LayoutText(ParseRichText(text, {}, bold, false), fontSize, maxWidth, DefaultFontMetrics());
}

Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

// Fades in and out over the first and last quarter second of its time on screen.
float FadeAlpha(double age, double lifetime) {
    // The nearer end of the lifetime decides. With a lifetime of 2, an age of 0.1 gives 0.1 / 0.25
    // = 0.4, and so does an age of 1.9; the clamp holds 1 in between and 0 once the lifetime is
    // over.
    return static_cast<float>(std::clamp(std::min(age, lifetime - age) / kFadeSeconds, 0.0, 1.0));
}

// A dark card centred across the screen holding `text`, with its top or bottom at `edgeY`.
void DrawCard(DrawList& list, const std::string& text, float screenWidth, float edgeY, bool edgeIsTop, float fontSize, float padding,
              Color card, float alpha) {
    const float maxWidth = screenWidth * 0.8f;
    const TextLayout layout = Measure(text, fontSize, maxWidth - 2 * padding);
    const float boxWidth = std::min(maxWidth, layout.width + 2 * padding);
    const float boxHeight = layout.height + padding;
    const float y = edgeIsTop ? edgeY - boxHeight : edgeY;
    const Rect box{(screenWidth - boxWidth) / 2, y, boxWidth, boxHeight};
    list.items.push_back(MakeColorItem(box, Faded(card, alpha)));
    list.items.push_back(PlainText(text, {box.x + padding, box.y, box.width - 2 * padding, box.height}, fontSize, {1, 1, 1, alpha}));
}

}  // namespace

std::string PermissionQuestion(std::string_view permission, std::string_view productName) {
    if (permission == kCameraPermission) return fmt::format("Allow {} to take pictures and record video?", productName);
    if (permission == kMicrophonePermission) return fmt::format("Allow {} to record audio?", productName);
    if (permission == "android.permission.POST_NOTIFICATIONS") return fmt::format("Allow {} to send you notifications?", productName);
    return fmt::format("Allow {} to use {}?", productName, permission);
}

// Starts from the bridge's present counters, so toasts, opened targets and pulses from before the
// overlay existed are not shown. The device is kept by reference and must outlive the overlay.
SystemOverlay::SystemOverlay(DesktopDeviceBridge& device, Vector2 screenSize)
    : m_device(device),
      m_screen(screenSize),
      m_toastsSeen(device.Toasts().size()),
      m_openedSeen(device.lastOpened().serial),
      m_pulseSeen(device.vibration().serial) {}

// The clock must not be negative or run backwards: a shownAt below 0 marks an entry that has not
// reached the screen yet.
void SystemOverlay::Update(double now) {
    m_now = now;

    const auto& toasts = m_device.Toasts();
    // m_toastsSeen is an index into the bridge's list, so this relies on the list only growing at
    // its end.
    for (; m_toastsSeen < toasts.size(); ++m_toastsSeen) {
        // A new toast replaces a queue of old ones beyond the one showing, as a phone does.
        while (m_toasts.size() > 1) m_toasts.pop_back();
        // The front toast is not dropped here: with A showing and B waiting, a new C removes B and
        // waits for A to finish.
        m_toasts.push_back({toasts[m_toastsSeen], -1});
    }
    // A toast's time starts when it reaches the front, not when it arrives. When the front one
    // expires, the loop goes on and starts the next at the same now.
    while (!m_toasts.empty()) {
        Timed& front = m_toasts.front();
        if (front.shownAt < 0) front.shownAt = now;
        if (now - front.shownAt < kToastSeconds) break;
        m_toasts.pop_front();
    }

    // Timed like the toasts, but the queue is not trimmed, so each notification gets its turn.
    while (!m_banners.empty()) {
        Banner& front = m_banners.front();
        if (front.shownAt < 0) front.shownAt = now;
        if (now - front.shownAt < kBannerSeconds) break;
        m_banners.pop_front();
    }
    m_device.SetNotificationBannerVisible(!m_banners.empty());

    const OpenedTarget& opened = m_device.lastOpened();
    if (opened.serial != m_openedSeen) {
        m_openedSeen = opened.serial;
        m_note = Timed{fmt::format("Would open: {}", opened.target), now};
    }
    if (m_note && now - m_note->shownAt >= kNoteSeconds) m_note.reset();

    const VibrationPulse pulse = m_device.vibration();
    if (pulse.serial != m_pulseSeen) {
        m_pulseSeen = pulse.serial;
        // A pulse of 0.03 s counts as 0.1 and one of 2 s as 0.6. Taking the larger value keeps a
        // short pulse from cutting down a longer one that TakeShakeSeconds has not handed out yet.
        const double seconds = std::chrono::duration<double>(pulse.duration).count();
        // A pulse cancelled before this frame still shook the phone, if only briefly.
        m_shakeSeconds = std::max(m_shakeSeconds, std::clamp(seconds, 0.1, kLongestShakeSeconds));
    }

    m_torchLit = m_torch && m_torch->IsOn();
    // A press on a prompt that was answered elsewhere (a script) is forgotten.
    if (!m_device.PendingPermissionRequest() && !m_capturing) m_pressed = Pressed::None;
}

double SystemOverlay::TakeShakeSeconds() { return std::exchange(m_shakeSeconds, 0.0); }

std::optional<std::string> SystemOverlay::promptQuestion() const {
    const std::optional<std::string> pending = m_device.PendingPermissionRequest();
    if (!pending) return std::nullopt;
    return PermissionQuestion(*pending, m_device.productName());
}

// Points into the queue, so it is valid only until an Update drops this toast.
const std::string* SystemOverlay::toast() const { return m_toasts.empty() ? nullptr : &m_toasts.front().text; }

void SystemOverlay::ShowNotification(std::string title, std::string body, std::string icon) {
    // The -1 leaves the banner untimed until Update finds it at the front, so waiting does not use
    // up kBannerSeconds.
    m_banners.push_back({std::move(title), std::move(body), std::move(icon), -1});
}

std::optional<std::string> SystemOverlay::banner() const {
    if (m_banners.empty() || m_banners.front().shownAt < 0) return std::nullopt;
    return m_banners.front().title + ": " + m_banners.front().body;
}

const std::string* SystemOverlay::note() const { return m_note ? &m_note->text : nullptr; }

std::optional<SystemOverlay::PromptLayout> SystemOverlay::Prompt() const {
    const std::optional<std::string> question = promptQuestion();
    if (!question) return std::nullopt;
    PromptLayout layout;
    const float cardWidth = m_screen.x * kCardWidthShare;
    const float inner = cardWidth - 2 * kCardPadding;
    // A long question shrinks until it fits on a few lines, as a phone keeps the buttons on screen.
    layout.questionSize = kQuestionFontSize;
    TextLayout text = Measure(*question, layout.questionSize, inner, true);
    // Shrinks in steps of 4 while the question needs more than four lines. The size is tested
    // before the step, so 26 still shrinks and 22 is the smallest; a question too long even at 22
    // keeps its extra lines.
    while (text.lines.size() > 4 && layout.questionSize > 24) {
        layout.questionSize -= 4;
        text = Measure(*question, layout.questionSize, inner, true);
    }
    const float cardHeight = kCardPadding + text.height + kQuestionGap + 2 * kButtonHeight + kButtonGap + kCardPadding;
    layout.card = {(m_screen.x - cardWidth) / 2, (m_screen.y - cardHeight) / 2, cardWidth, cardHeight};
    const float left = layout.card.x + kCardPadding;
    // Stacked upwards from the card's lower edge: deny, allow, then the question. These steps must
    // add up to cardHeight, which is 492 plus the text's height, or the question would run into
    // the top padding.
    layout.deny = {left, layout.card.y + kCardPadding, inner, kButtonHeight};
    layout.allow = {left, layout.deny.y + kButtonHeight + kButtonGap, inner, kButtonHeight};
    layout.question = {left, layout.allow.y + kButtonHeight + kQuestionGap, inner, text.height};
    return layout;
}

Rect SystemOverlay::allowButton() const {
    const auto layout = Prompt();
    return layout ? layout->allow : Rect{};
}

Rect SystemOverlay::denyButton() const {
    const auto layout = Prompt();
    return layout ? layout->deny : Rect{};
}

bool SystemOverlay::HandlePointer(TouchPhase phase, Vector2 position) {
    if (phase == TouchPhase::Began) {
        const auto layout = Prompt();
        // The first event decides who owns the gesture: a press made without a prompt leaves its
        // moves and release to the app, even if a prompt opens meanwhile.
        m_capturing = layout.has_value();
        if (!layout) return false;
        m_pressed = layout->allow.Contains(position) ? Pressed::Allow : layout->deny.Contains(position) ? Pressed::Deny : Pressed::Outside;
        return true;
    }
    if (!m_capturing) return false;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
        m_capturing = false;
        const Pressed pressed = std::exchange(m_pressed, Pressed::None);
        // The layout is worked out again here, so a prompt that has closed since the press gets no
        // answer. The release must fall in the button that was pressed, and a cancelled gesture
        // answers nothing.
        const auto layout = Prompt();
        if (phase == TouchPhase::Ended && layout) {
            if (pressed == Pressed::Allow && layout->allow.Contains(position)) Answer(PermissionAnswer::Granted);
            else if (pressed == Pressed::Deny && layout->deny.Contains(position)) Answer(PermissionAnswer::Denied);
        }
    }
    return true;
}

bool SystemOverlay::HandleKey(KeyCode key, bool down) {
    if (down) {
        if (!m_device.PendingPermissionRequest()) return false;
        // Remembered so that the release is taken too, even if the prompt has closed by then;
        // otherwise the app would see a release without its press.
        m_keysTaken.insert(key);
        return true;
    }
    if (m_keysTaken.erase(key) == 0) return false;
    if (key == KeyCode::Escape && m_device.PendingPermissionRequest()) Answer(PermissionAnswer::Denied);
    return true;
}

bool SystemOverlay::Answer(PermissionAnswer answer) {
    // Only the pressed button is forgotten; m_capturing stays, so a finger still down belongs to
    // the overlay until it lifts.
    m_pressed = Pressed::None;
    return m_device.AnswerPermission(answer);
}

DrawList SystemOverlay::Build() const {
    DrawList list;
    DrawTorch(list);
    DrawNote(list);
    DrawToast(list);
    DrawBanner(list);
    // Added last so that its backdrop also dims the torch, note, toast and banner. Prompt() has a
    // value only when promptQuestion() has one, which is what allows the dereference.
    if (const auto layout = Prompt()) DrawPrompt(list, *layout, *promptQuestion());
    return list;
}

void SystemOverlay::DrawToast(DrawList& list) const {
    if (m_toasts.empty()) return;
    const Timed& toast = m_toasts.front();
    DrawCard(list, toast.text, m_screen.x, kToastBottom, false, kToastFontSize, kToastPadding, kToastColour,
             FadeAlpha(m_now - toast.shownAt, kToastSeconds));
}

void SystemOverlay::DrawNote(DrawList& list) const {
    if (!m_note) return;
    DrawCard(list, m_note->text, m_screen.x, m_screen.y - kNoteTop, true, kNoteFontSize, kNotePadding, kNoteColour,
             FadeAlpha(m_now - m_note->shownAt, kNoteSeconds));
}

void SystemOverlay::DrawBanner(DrawList& list) const {
    if (m_banners.empty() || m_banners.front().shownAt < 0) return;
    const Banner& banner = m_banners.front();
    // It slides rather than fades: in from above the screen and back out at the end.
    const float slide = FadeAlpha(m_now - banner.shownAt, kBannerSeconds);
    const float alpha = 1;
    const float width = m_screen.x - 2 * kBannerMargin;
    const float textLeft = kBannerMargin + kBannerPadding;
    const float textWidth = width - 2 * kBannerPadding;
    const TextLayout body = Measure(banner.body, kBannerBodySize, textWidth);
    // Padding, icon row, gap, title row, body, padding: 36 + 72 + 12 + 54.6 + 36 = 210.6 plus the
    // body's height. iconY, titleY and the body's rect retrace the same steps downwards, so a
    // change here must be made there too.
    const float height = kBannerPadding + kBannerIcon + 12 + kBannerTitleSize * 1.3f + body.height + kBannerPadding;
    // At slide 1 the top edge rests kBannerTop below the screen's top; at 0 it is at m_screen.y +
    // height, which puts the card's lower edge exactly at the top of the screen.
    const float top = m_screen.y - kBannerTop + (1 - slide) * (height + kBannerTop);
    const Rect card{kBannerMargin, top - height, width, height};
    // Rounded corners from four discs and two bands; opaque, so their overlaps never show.
    const float radius = 44;
    const auto disc = [&](float x, float y) {
        DrawItem item = MakeColorItem({x, y, 2 * radius, 2 * radius}, kBannerCard);
        ImageDraw image;
        image.ellipse = true;
        item.content = image;
        list.items.push_back(item);
    };
    disc(card.x, card.y);
    disc(card.x + card.width - 2 * radius, card.y);
    disc(card.x, card.y + card.height - 2 * radius);
    disc(card.x + card.width - 2 * radius, card.y + card.height - 2 * radius);
    list.items.push_back(MakeColorItem({card.x + radius, card.y, card.width - 2 * radius, card.height}, kBannerCard));
    list.items.push_back(MakeColorItem({card.x, card.y + radius, card.width, card.height - 2 * radius}, kBannerCard));
    const float iconY = card.y + card.height - kBannerPadding - kBannerIcon;
    if (!banner.icon.empty()) {
        DrawItem icon = MakeColorItem({textLeft, iconY, kBannerIcon, kBannerIcon}, {1, 1, 1, alpha});
        ImageDraw image;
        image.sprite = banner.icon;
        image.preserveAspect = true;
        icon.content = image;
        list.items.push_back(icon);
    }
    // Without an icon the name starts at the text edge instead of leaving a gap of 72 + 20 = 92.
    const float appLeft = banner.icon.empty() ? textLeft : textLeft + kBannerIcon + 20;
    list.items.push_back(MakeTextItem(m_device.productName() + "  \u00B7  now", {appLeft, iconY, textWidth, kBannerIcon}, kBannerAppSize,
                                      Faded(kBannerMuted, alpha), TextAlignment::Left));
    const float titleY = iconY - 12 - kBannerTitleSize * 1.3f;
    DrawItem title = MakeColorItem({textLeft, titleY, textWidth, kBannerTitleSize * 1.3f}, Faded(kBannerText, alpha));
    title.content =
        TextDraw{CachedTextLayout(banner.title, kBannerTitleSize, true, false, textWidth, DefaultFontMetrics()), TextAlignment::Left, {}};
    list.items.push_back(title);
    DrawItem text = MakeColorItem({textLeft, titleY - body.height, textWidth, body.height}, Faded(kBannerText, alpha));
    // Draws the same layout that set the card's height, so the two cannot disagree.
    text.content = TextDraw{std::make_shared<const TextLayout>(body), TextAlignment::Left, {}};
    list.items.push_back(text);
}

void SystemOverlay::DrawTorch(DrawList& list) const {
    if (!m_torchLit) return;
    const Rect pill{(m_screen.x - kTorchWidth) / 2, m_screen.y - kTorchTop - kTorchHeight, kTorchWidth, kTorchHeight};
    list.items.push_back(MakeColorItem(pill, kTorchPill));
    list.items.push_back(PlainText(kTorchGlyph, pill, kTorchFontSize, kTorchLight));
}

void SystemOverlay::DrawPrompt(DrawList& list, const PromptLayout& layout, const std::string& question) const {
    list.items.push_back(MakeColorItem({0, 0, m_screen.x, m_screen.y}, kBackdrop));
    list.items.push_back(MakeColorItem(layout.card, kCard));
    list.items.push_back(PlainText(question, layout.question, layout.questionSize, kQuestionColour, true));
    const auto button = [&](const Rect& rect, const char* label, bool pressed) {
        // Moves do not change m_pressed, so the button stays highlighted until the release even
        // when the finger has slid off it.
        list.items.push_back(MakeColorItem(rect, pressed && m_capturing ? kButtonPressed : kButton));
        list.items.push_back(PlainText(label, rect, kButtonFontSize, kButtonText, true));
    };
    button(layout.allow, kAllow, m_pressed == Pressed::Allow);
    button(layout.deny, kDeny, m_pressed == Pressed::Deny);
}

}  // namespace platform
