#pragma once
// The one table of the generated artwork: every bitmap's id and size and, for the panels and pages,
// the controls the program places on them (where the Parts put them), the panels a page shows, and
// the captions and titles drawn into the picture. Plain data without Qt, so the program's own tests can
// check the embedded bitmaps against it.

#include <span>

namespace art {

struct ArtRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr int Right() const { return x + w; }
    constexpr int Bottom() const { return y + h; }
};

// How a text of the table is drawn.
enum class TextStyle {
    Caption, // a control's label: DejaVu Sans Condensed 7 pt
    Heading, // a column's or a block's label: DejaVu Sans Condensed Bold 7 pt
    Group,   // a group's label between two rules over the width given: condensed bold caps 7 pt
    Title,   // a module's title band on a page, 16 pixels high over the width given: DejaVu Sans Bold 8 pt
    Symbol,  // a drawn sign instead of text; the text names it, the box is (x - w / 2, y, w, h)
};

// Where a text stands against its anchor x.
enum class TextAlign { Left, Centre, Right };

// A text drawn into a picture. (x, y): the anchor on the text's top line; Group and Title texts span
// from x over w pixels.
struct ArtText {
    const char* text;
    int x;
    int y;
    TextStyle style = TextStyle::Caption;
    TextAlign align = TextAlign::Centre;
    int w = 0;
    int h = 0;
};

// What the program puts on a panel or a page. The picture is drawn around these.
enum class ControlKind {
    Knob,     // bitmap: knob background
    Slider,   // bitmap: slider background; extra: the thumb
    Toggle,   // bitmap: normal image of a one-cell switch; extra: the checked image
    Push,     // bitmap: normal image of a one-cell push button
    Strip,    // bitmap: a frame strip; extra: its frame count
    Meter,    // bitmap: unlit and lit halves
    Lamp,     // bitmap: off and on halves
    Digits,   // extra digits of the digit glyphs
    Selector, // a modulation source label
    ValueBox, // a number the control draws itself in the rectangle
    TextArea, // a text the program draws on the picture (names, positions)
    Window,   // a child window that paints itself (display, keyboard, grids, lists)
};

struct ArtControl {
    ControlKind kind;
    ArtRect rect; // an empty size takes the size the bitmap gives the control
    int bitmap = 0;
    int extra = 0;
};

// A panel's (or a window's) picture placed on a page at its rectangle.
struct ArtPlacement {
    int bitmap;
    ArtRect rect;
};

struct ArtEntry {
    int id;
    const char* name;
    int width;
    int height;
    std::span<const ArtText> texts = {};
    std::span<const ArtControl> controls = {};
    std::span<const ArtPlacement> panels = {};
};

// Every bitmap of the workstation, in id order of its group.
std::span<const ArtEntry> ArtworkTable();

// The row of a bitmap id, or null.
const ArtEntry* FindArtwork(int id);

// The rectangle a control covers, its size taken from its bitmap's row where the table leaves it
// empty (a meter or a lamp shows half its bitmap, a strip one frame, digits one glyph each).
ArtRect ControlRect(const ArtControl& control);

} // namespace art
