#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"

namespace brondel {
class ButtonBase;
}

// The one way list rows are made: a row is described (its card, picture, words, buttons,
// marks and covers, each placed in the row's own reference pixels) and `Row` builds it,
// in place or, through `RowTemplate`, each time a screen spawns one. The parts are built
// in a fixed order, which is also the order they are drawn in, so a part that lies over
// another is listed after it: faces, mark, picture, badges, words, trailing, cover.
// A screen's own component goes on afterwards and finds its parts by name (`Part`).
namespace brondel::build {

// How a part that takes taps behaves: the app's button, working offline or only online.
struct RowTap {
    bool offline = false;
    float clickScale = 0.95f;
};

// Words: a label, or with `localized` the string-table entry `text` in the current
// language (which may shrink to 0.6 of its size). With an `icon` the words stand beside
// it, the pair centred in the box.
struct RowText {
    std::string name;
    platform::Vector2 size;
    platform::Vector2 position;
    std::string text;
    float fontSize = 40;
    platform::Color color;
    platform::TextAlignment alignment = platform::TextAlignment::Left;
    bool localized = false;
    bool bold = false;
    bool shrinks = false;   // a plain label that may shrink to 0.6 of its size
    float minFontSize = 0;  // when set, the smallest size it shrinks to
    bool shown = true;
    std::string icon;
    float iconSize = 0;
    platform::Color iconTint;
    float gap = 18;
};

// A picture at a point of the row: a disc, a pill, a flag, a badge; optionally a glyph
// and words on it, and taps.
struct RowGlyph {
    std::string name;
    platform::Vector2 size;
    platform::Vector2 position;
    std::string sprite;
    platform::Color tint;
    bool stretch = false;       // drawn to its box, not kept to the picture's shape
    bool catches = false;       // a target of taps (a button is one anyway)
    std::optional<RowTap> tap;  // a button of its own in the row
    std::string glyph;
    float glyphSize = 0;
    platform::Vector2 glyphAt;
    platform::Color glyphTint;
    std::string glyphName = "Icon";
    std::optional<RowText> words;
    bool shown = true;
};

// A round picture in a pale ring, for a face: `avatar` and its `AvatarRing`.
struct RowAvatar {
    platform::Vector2 position;
    float size = 170;
    std::string placeholder = "pictures/ui/avatar_placeholder.png";
    platform::Color ring = Hex("#e6defa");
};

// A framed, masked video picture: a placeholder icon under an empty `thumbnail` the
// screen fills, and a play mark over it.
struct RowThumb {
    std::string name = "Thumb";
    platform::Vector2 size;
    platform::Vector2 position;
    std::string frame;
    platform::Color frameTint;
    std::string placeholder;
    float placeholderSize = 100;
    platform::Color placeholderTint;
    bool playMark = true;
};

// A layer the size of the row: under its content (the look of a chosen row) or over it
// (a lock that takes the row's taps, a loading face).
struct RowCover {
    std::string name;
    std::string sprite;  // the row's card when empty
    platform::Color tint;
    bool catches = false;
    std::optional<RowTap> tap;
    std::optional<RowGlyph> badge;
    std::optional<RowText> words;
    bool shown = true;
};

struct RowPlan {
    std::string name;  // rows built in place; a template's rows take its name
    platform::Vector2 size;
    platform::Vector2 position;  // rows placed by hand rather than by their list
    std::string card = "pictures/ui/card_row.png";
    platform::Color cardTint;
    bool inColumn = true;         // its list's column gives it its height
    std::optional<RowTap> tap;    // the whole row is a button
    std::vector<RowGlyph> faces;  // the first children: the looks a state switches between
    std::optional<RowCover> mark;
    std::optional<RowAvatar> avatar;
    std::optional<RowThumb> thumb;
    std::optional<RowGlyph> icon;
    std::vector<RowGlyph> badges;  // over the picture
    std::vector<RowText> texts;    // title, subtitle and details
    std::vector<RowGlyph> trailing;
    std::optional<RowCover> cover;
};

// A row under `parent`, named after the plan.
platform::GameObject& Row(platform::GameObject& parent, const RowPlan& plan);
// A template of rows for a screen to spawn; `bind` puts the screen's component on each
// new row and wires it to the row's parts.
PrefabRef RowTemplate(std::string name, RowPlan plan, std::function<void(platform::GameObject& row)> bind);
// Fills `root` as the plan describes (the root keeps its own name).
void FillRow(platform::GameObject& root, const RowPlan& plan);

// The part of a row at `path` (e.g. "btnCall", "lockObj/Badge"), its component `T`, or
// empty when the row has none; the row's own component for an empty path.
template <typename T>
platform::Ref<T> Part(platform::GameObject& row, std::string_view path) {
    platform::GameObject* part = path.empty() ? &row : row.Find(path);
    if (!part) return {};
    if constexpr (std::is_same_v<T, platform::GameObject>) {
        return part->SelfRef();
    } else {
        T* component = part->GetComponent<T>();
        return component ? component->template SelfRef<T>() : platform::Ref<T>{};
    }
}
// Points the button of the part at `path` (the row itself for an empty path) at `action`.
void OnTap(platform::GameObject& row, std::string_view path, std::function<void()> action);

// The list rows go into: a column (or a grid) that scrolls in a masked view taking drags,
// growing with its rows, or a fixed column that does not scroll.
struct ListGrid {
    platform::Vector2 cell;
    platform::Vector2 spacing;
    int columns = 1;
};

struct ListPlan {
    std::string name = "Scroll View";
    platform::Vector2 size;
    platform::Vector2 position;
    bool scrolls = true;
    float width = 1080;  // of the content
    std::string contentName = "Content";
    platform::Color back = {1, 1, 1, 0};
    float spacing = 0;
    platform::RectOffset padding;
    std::optional<ListGrid> grid;
};

// Returns the object the rows go under.
platform::GameObject& List(platform::GameObject& parent, const ListPlan& plan);

}  // namespace brondel::build
