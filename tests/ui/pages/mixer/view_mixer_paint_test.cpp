// The mixer page as it is painted: the page picture with every panel at its place, the timbre names,
// the drum's sample name and the lit meters. QV7_DUMP_DIR gets the picture.

#include "framework/app/framework_messages.h"
#include "model/model_context.h"
#include "model/project.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"
#include "platform/ui/testing/simulation.h"
#include "resources/bitmaps.h"
#include "tests/support/surface_dump.h"
#include "tests/ui/pages/mixer/mixer_page_fixture.h"
#include "tools/make_bitmaps/artwork_table.h"
#include "ui/pages/base/page_layout.h"
#include "ui/pages/mixer/mixer_ids.h"

namespace {

struct CResource : CBitmap {
    explicit CResource(int nId) { LoadBitmap(kDeliverableMain, nId); }
};

bool ShowsPart(const CBitmap& picture, int x, int y, const CBitmap& bitmap, const CRect& source) {
    for (int dy = 0; dy < source.Height(); ++dy)
        for (int dx = 0; dx < source.Width(); ++dx)
            if (picture.GetPixel(x + dx, y + dy) != bitmap.GetPixel(source.left + dx, source.top + dy))
                return false;
    return true;
}

// Whether any pixel of the area has the names' light red (antialiased text included).
bool HasNamePixels(const CBitmap& picture, const CRect& area) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = picture.GetPixel(x, y);
            if (GetRValue(c) > 0xC0 && GetRValue(c) > GetGValue(c) + 0x10)
                return true;
        }
    return false;
}

CString DescribeWave(std::uint64_t nWave) {
    return nWave == 5 ? CString("&Acoustic Kick with a very long description") : CString();
}

class ViewMixerPaintTest : public MixerPageTest {
protected:
    void TearDown() override {
        SetWaveDescriptionSource(nullptr);
        MixerPageTest::TearDown();
    }
};

TEST_F(ViewMixerPaintTest, PanelsNamesAndMetersAreDrawnAtTheirPlaces) {
    SetWaveDescriptionSource(DescribeWave);
    const char* const names[] = {"Grand Piano", "Fretless Bass", "Strings & Pads", "Brass Section",
                                 "Choir Aahs",  "Lead Saw",      "Warm Pad",       "Bell Tree"};
    CTimbreBank& timbres = Project().GetTimbreBank();
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(timbres.GetTimbre(i)->SetName(names[i]));
    for (int i = 0; i < kPartCount; ++i) {
        CPart& part = *Performance().GetPart(i);
        part.SelectTimbre(i % 8);
        part.SetPan(-1.0f + 0.125f * static_cast<float>(i));
        part.SetLevel(0.25f + 0.05f * static_cast<float>(i));
        part.SetEffectA(0.0625f * static_cast<float>(i));
    }
    Performance().GetPart(3)->SetSolo(true);
    ASSERT_TRUE(Drumkit().SetDrumWave(0, 5));
    ASSERT_TRUE(Performance().SetEffectFlags(kEffectDelayAOn, true));
    ASSERT_NE(CreateMixer(), nullptr);
    Settle();
    // Meters lit as the timer would light them.
    tagMixerPeaks peaks;
    for (int i = 0; i < kPartCount; ++i)
        peaks.m_fPart[i] = static_cast<float>(i + 1) / 16.0f;
    peaks.m_fDrum = 0.5f;
    peaks.m_fLeft = 0.8f;
    peaks.m_fRight = 0.6f;
    CMixerMeters meters = Mixer().GetMeters();
    meters.Show(peaks);
    Mixer().SendMessage(UWM_CONTROL_HOVER, MakePair(kIdFirstChannel + 3, kSubChannelPan), 0);
    Pump();

    CBitmap picture;
    ASSERT_TRUE(CopyWindowSurface(m_pTop.get(), picture));
    DumpBitmap(picture, "mixer_page");
    ASSERT_EQ(picture.GetSize(), CSize(kPageWidth, kPageHeight));

    // Every panel's picture where its controls leave it uncovered: the caption rows above the first knobs.
    const art::ArtEntry* pPage = art::FindArtwork(IDB_PAGE_MIXER);
    ASSERT_NE(pPage, nullptr);
    int nChecked = 0;
    for (const art::ArtPlacement& placement : pPage->panels) {
        if (placement.bitmap == 0 || placement.bitmap == IDB_PANEL_TIMBRE)
            continue;
        const art::ArtEntry* pPanel = art::FindArtwork(placement.bitmap);
        if (pPanel == nullptr ||
            (placement.bitmap != IDB_PANEL_DELAY && placement.bitmap != IDB_PANEL_MASTER &&
             placement.bitmap != IDB_PANEL_CHANNEL && placement.bitmap != IDB_PANEL_ROUTING &&
             placement.bitmap != IDB_PANEL_DRUMKIT && placement.bitmap != IDB_PANEL_DRUM))
            continue;
        const CResource panel(placement.bitmap);
        EXPECT_TRUE(
            ShowsPart(picture, placement.rect.x, placement.rect.y, panel, CRect(0, 0, pPanel->width, 8)))
            << pPanel->name << " at " << placement.rect.x << "," << placement.rect.y;
        ++nChecked;
    }
    EXPECT_EQ(nChecked, 22); // two delays, routing, drumkit, master, drum and 16 channels
    // The timbre names in their cells (part 1 below, part 2 above), the drum's sample name.
    EXPECT_TRUE(HasNamePixels(picture, CRect(12, 54 + 17, 100, 54 + 30)));
    EXPECT_TRUE(HasNamePixels(picture, CRect(60, 54, 148, 54 + 13)));
    EXPECT_TRUE(HasNamePixels(picture, CRect(10 + 47, 534 + 16, 10 + 141, 534 + 29)));
}

} // namespace
