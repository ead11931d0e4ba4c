// The workstation's embedded bitmaps: every one the artwork table names is embedded at the table's size
// and nothing else is, and the sizes are those the pages' layout depends on: each panel background is
// its panel's rectangle, the strips hold the frames and cells the controls cut from them.
#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"
#include "resources/bitmaps.h"
#include "tools/make_bitmaps/artwork_table.h"

#include <gtest/gtest.h>
#include <iterator>

namespace {

// Takes the size from the artwork table, not from the embedded picture; the first test below ties
// the two together. An id the table lacks gives a default size, which fails against any real size.
CSize SizeOf(int nId) {
    const art::ArtEntry* pEntry = art::FindArtwork(nId);
    return pEntry != nullptr ? CSize(pEntry->width, pEntry->height) : CSize();
}

// Counts the entries of a toolbar's id array that need a picture. Zero stands for a separator and
// takes no cell. The array is passed by reference, so its length comes from its type.
template <std::size_t N> int ImagesOf(const int (&buttons)[N]) {
    int count = 0;
    for (int command : buttons) {
        count += command != 0 ? 1 : 0;
    }
    return count;
}

// Goes from the table to the resources: the bitmap must be found, must load, and must have the
// size in its table entry. The later tests can then check sizes through the table alone.
TEST(BitmapsTest, EveryTableBitmapIsEmbeddedAtItsSize) {
    for (const art::ArtEntry& entry : art::ArtworkTable()) {
        SCOPED_TRACE(entry.name);
        EXPECT_NE(FindResource(kDeliverableMain, EResourceKind::Bitmap, entry.id).data, nullptr);
        CBitmap bitmap;
        // A bitmap that does not load ends the test here, as its size would mean nothing.
        ASSERT_TRUE(bitmap.LoadBitmap(kDeliverableMain, entry.id));
        EXPECT_EQ(bitmap.GetSize(), CSize(entry.width, entry.height));
    }
}

// The opposite direction: an embedded bitmap that has no table entry is reported by its id.
TEST(BitmapsTest, EveryEmbeddedBitmapIsInTheTable) {
    for (UINT nId : ListResources(kDeliverableMain, EResourceKind::Bitmap)) {
        if (nId < 9000) { // the tests' own pictures use 9000 and up
            EXPECT_NE(art::FindArtwork(static_cast<int>(nId)), nullptr) << nId;
        }
    }
}

TEST(BitmapsTest, ControlBitmapsHoldTheFramesAndCellsTheControlsCut) {
    // The knob's background sets the frame size. The strip is kKnobFrames squares side by side,
    // each as high as the background, so a new background height needs a new strip.
    const CSize knob = SizeOf(IDB_KNOB_BACK);
    EXPECT_EQ(SizeOf(IDB_KNOB_STRIP), CSize(knob.cy * kKnobFrames, knob.cy))
        << "square frames of the knob's size";
    EXPECT_EQ(SizeOf(IDB_WHEEL_STRIP), CSize(12 * kWheelFrames, 62));
    // The meter is 102 pixels high, so 34 levels come to segments of 3 pixels. The division drops
    // a remainder, which is why the next check fixes the full size.
    EXPECT_EQ(SizeOf(IDB_METER).cy / kMeterSegment, 34) << "the mixer's meters have 34 levels";
    EXPECT_EQ(SizeOf(IDB_METER), CSize(8, 102));
    // The width must divide evenly by 12, or a cell cut from the strip would run into its
    // neighbour.
    EXPECT_EQ(SizeOf(IDB_DIGITS).cx % 12, 0);
    EXPECT_EQ(SizeOf(IDB_DISPLAY_GLYPHS), CSize(32 * 6, 7 * 8));
    EXPECT_EQ(SizeOf(IDB_VOICE_LED), CSize(10, 5));
    EXPECT_EQ(SizeOf(IDB_DRUM_PADS), CSize(720, 32));
    for (int nLamp : {IDB_LAMP_PLAY, IDB_LAMP_STEP, IDB_LAMP_PAUSE}) {
        EXPECT_EQ(SizeOf(nLamp), CSize(16, 8));
    }
    // Each button's pictures are one size, so a cell's part can be taken from any of them.
    const int families[][3] = {{IDB_TOGGLE, IDB_TOGGLE_PRESSED, IDB_TOGGLE_CHECKED},
                               {IDB_MUTE_SOLO, IDB_MUTE_SOLO_PRESSED, IDB_MUTE_SOLO_CHECKED},
                               {IDB_TRACK_SWITCH, IDB_TRACK_SWITCH_PRESSED, IDB_TRACK_SWITCH_CHECKED},
                               {IDB_NEXT, IDB_NEXT_PRESSED, IDB_PREVIOUS},
                               {IDB_SELECT, IDB_SELECT_PRESSED, IDB_PREVIOUS_PRESSED},
                               {IDB_OCTAVE_UP, IDB_OCTAVE_UP_PRESSED, IDB_OCTAVE_DOWN_PRESSED},
                               {IDB_DRUM_PADS, IDB_DRUM_PADS_PRESSED, IDB_DRUM_PADS},
                               {IDB_PLAY, IDB_PLAY_PRESSED, IDB_PLAY_CHECKED},
                               {IDB_STOP, IDB_RECORD_PRESSED, IDB_PAUSE_CHECKED},
                               {IDB_STEP_RECORD, IDB_STEP_RECORD_PRESSED, IDB_STEP_RECORD_CHECKED},
                               {IDB_SINE, IDB_SINE_PRESSED, IDB_COSINE_CHECKED}};
    // The first picture of a row is the measure for the other two. Some rows mix buttons, such as
    // next with previous or stop with record and pause, because those pictures must match in size
    // too.
    for (const auto& family : families) {
        EXPECT_EQ(SizeOf(family[0]), SizeOf(family[1])) << family[0];
        EXPECT_EQ(SizeOf(family[0]), SizeOf(family[2])) << family[0];
    }
    EXPECT_EQ(SizeOf(IDB_TOGGLE), CSize(16, 16));
    EXPECT_EQ(SizeOf(IDB_MUTE_SOLO), CSize(18, 9));
    EXPECT_EQ(SizeOf(IDB_TRACK_SWITCH), CSize(14, 13)) << "16 rows of 14 pixels in the pattern panel";
    EXPECT_EQ(SizeOf(IDB_NEXT), CSize(25, 11));
    EXPECT_EQ(SizeOf(IDB_OCTAVE_UP), CSize(13, 8));
    EXPECT_EQ(SizeOf(IDB_STOP), CSize(28, 30));
    // One picture of 36 and four of 28 make 36 + 112 = 148.
    EXPECT_EQ(SizeOf(IDB_PLAY), CSize(36, 30)) << "the five transport buttons fill the panel's 148 pixels";
    EXPECT_EQ(SizeOf(IDB_SINE), CSize(36, 14));
    EXPECT_EQ(SizeOf(IDB_KEYBOARD_SKIN), CSize(180, 224));
    // Each row pairs a slider's background with its thumb and gives both sizes. The thumb is
    // smaller in both directions, which leaves it room to travel: the small one, 15 high on a
    // background of 95, has 80 pixels.
    const struct {
        int nBack;
        int nThumb;
        CSize back;
        CSize thumb;
    } sliders[] = {{IDB_SLIDER_SMALL_BACK, IDB_SLIDER_SMALL_THUMB, {16, 95}, {10, 15}},
                   {IDB_SLIDER_MEDIUM_BACK, IDB_SLIDER_MEDIUM_THUMB, {26, 124}, {16, 24}},
                   {IDB_SLIDER_LARGE_BACK, IDB_SLIDER_LARGE_THUMB, {32, 130}, {20, 30}}};
    for (const auto& slider : sliders) {
        EXPECT_EQ(SizeOf(slider.nBack), slider.back);
        EXPECT_EQ(SizeOf(slider.nThumb), slider.thumb);
    }
}

TEST(BitmapsTest, PagesAndPanelsAreTheSizeOfTheirRectangles) {
    // (left, top, right, bottom) of each panel on its page, as the pages place them.
    const struct {
        // The rectangle's position records where the panel lies on its page; the test uses its
        // size alone.
        int nId;
        CRect rect;
    } panels[] = {
        {IDB_PAGE_SYNTHESIZER, {0, 0, 982, 692}},     {IDB_PAGE_MIXER, {0, 0, 982, 692}},
        {IDB_PAGE_SEQUENCER, {0, 0, 982, 692}},       {IDB_PANEL_COMMAND, {485, 15, 827, 40}},
        {IDB_PANEL_STATUS, {924, 15, 966, 40}},       {IDB_PANEL_WHEELS, {183, 602, 227, 666}},
        {IDB_PANEL_OSCILLATOR_A, {10, 70, 306, 184}}, {IDB_PANEL_OSCILLATOR_B, {10, 330, 306, 444}},
        {IDB_PANEL_WAVESHAPER, {314, 70, 596, 184}},  {IDB_PANEL_WAVE, {10, 200, 596, 314}},
        {IDB_PANEL_FILTER, {604, 70, 784, 184}},      {IDB_PANEL_ATTENUATOR, {792, 70, 972, 184}},
        {IDB_PANEL_ENVELOPE, {792, 200, 972, 314}},   {IDB_PANEL_RING_MODULATOR, {10, 460, 102, 518}},
        {IDB_PANEL_NOISE, {110, 460, 158, 518}},      {IDB_PANEL_LFO, {166, 460, 389, 518}},
        {IDB_PANEL_MASTERTUNE, {856, 460, 972, 518}}, {IDB_PANEL_MIXER, {10, 534, 158, 678}},
        {IDB_MONITOR, {613, 206, 774, 307}},          {IDB_PANEL_TIMBRE, {10, 54, 822, 84}},
        {IDB_PANEL_DELAY, {782, 100, 911, 214}},      {IDB_PANEL_ROUTING, {782, 360, 859, 518}},
        {IDB_PANEL_DRUMKIT, {867, 360, 911, 518}},    {IDB_PANEL_MASTER, {919, 100, 971, 518}},
        {IDB_PANEL_DRUM, {10, 534, 158, 678}},        {IDB_PANEL_CHANNEL, {10, 100, 54, 518}},
        {IDB_PANEL_PATTERN, {10, 59, 158, 312}},      {IDB_PANEL_TRACK, {10, 317, 158, 518}},
        {IDB_PANEL_SEQUENCER, {10, 534, 158, 678}},
    };
    // Right and bottom lie just outside the panel, so the size is the plain difference: the
    // command panel is 827 - 485 = 342 wide and 40 - 15 = 25 high. A panel that changes its size
    // needs a new picture, while one that merely moves does not.
    for (const auto& panel : panels) {
        EXPECT_EQ(SizeOf(panel.nId), panel.rect.Size()) << panel.nId;
    }
}

TEST(BitmapsTest, WindowPicturesHoldTheCellsTheWindowsCut) {
    // The labels stand one below the other, 139 of them at 9 pixels, which makes the picture 1251
    // high. A further source code needs 9 more rows.
    EXPECT_EQ(SizeOf(IDB_MODULATION_LABELS), CSize(40, 139 * 9)) << "one 40 x 9 label per source code";
    EXPECT_EQ(SizeOf(IDB_TRACK_MARK), CSize(92, 13)) << "a track-name cell";
    // The strips are 32 x 289; the keyboard's right half holds the highlighted keys.
    EXPECT_EQ(SizeOf(IDB_VERTICAL_KEYBOARD), CSize(64, 289));
    EXPECT_EQ(SizeOf(IDB_VERTICAL_INSERT), CSize(32, 289));
    // Seven columns of 32 and two rows of 33 make 224 by 66; the column chooses the kind and the
    // row chooses normal or exclusive.
    EXPECT_EQ(SizeOf(IDB_LANE_TILES), CSize(7 * 32, 2 * 33))
        << "a disabled and six lane kinds, normal and exclusive";
    // Six icons side by side, all 16 high. The width follows kEventIconWidth, so the constant and
    // the picture must change together.
    EXPECT_EQ(SizeOf(IDB_EVENT_ICONS), CSize(6 * kEventIconWidth, 16));
    EXPECT_EQ(SizeOf(IDB_DIALOG_BACK), CSize(128, 128));
}

// Ties three things together for each toolbar: the strip's width, the number of cells and the
// number of commands. If a button is added to an array without a cell in the strip, or the other
// way round, one of the counts fails.
TEST(BitmapsTest, CommandImagesHoldOneCellPerButton) {
    const CSize cell(kCommandImageWidth, kCommandImageHeight);
    EXPECT_EQ(cell, CSize(16, 15));
    // 36 cells of 16 pixels make a strip 576 wide and 15 high.
    EXPECT_EQ(SizeOf(IDB_TOOLBAR_SYNTHESIZER), CSize(36 * cell.cx, cell.cy));
    EXPECT_EQ(SizeOf(IDB_TOOLBAR_MIXER), CSize(24 * cell.cx, cell.cy));
    EXPECT_EQ(SizeOf(IDB_TOOLBAR_SEQUENCER), CSize(39 * cell.cx, cell.cy));
    // Separators are left out of the count, as they use no picture.
    EXPECT_EQ(ImagesOf(g_SynthesizerToolbarButtons), 36);
    EXPECT_EQ(ImagesOf(g_MixerToolbarButtons), 24);
    EXPECT_EQ(ImagesOf(g_SequencerToolbarButtons), 39);
    // Here the whole array is counted, without skipping zeros, so it has to hold one entry for
    // each of the 67 cells.
    EXPECT_EQ(std::size(g_MenuSymbolCommands), 67u);
    EXPECT_EQ(SizeOf(IDB_MENU_SYMBOLS), CSize(67 * cell.cx, cell.cy));
}

} // namespace
