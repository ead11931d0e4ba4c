/*
 * Paints a framed panel with one centred line of text, put together at each paint from the current
 * page id and the client size.
 */
#include "ui/app/standin_view.h"

#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "ui/app/page_views.h"
#include "ui/app/workstation_globals.h"

IMPLEMENT_DYNCREATE(CStandInPageView, CView)

namespace {

// An id other than the mixer's or the sequencer's counts as the synthesizer.
const char* PageName(UINT nPage) {
    switch (nPage) {
    case ID_PAGE_MIXER:
        return "Mixer";
    case ID_PAGE_SEQUENCER:
        return "Sequencer";
    default:
        return "Synthesizer";
    }
}

} // namespace

void CStandInPageView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, RGB(0x4A, 0x5A, 0x6A));
    CRect inner = client;
    // The 8 pixels taken off each side leave the first fill visible as a frame: a 200 x 100 client
    // gets a 184 x 84 panel.
    inner.DeflateRect(8, 8);
    pDC->FillSolidRect(&inner, RGB(0x70, 0x80, 0x90));
    CFont font;
    font.CreatePointFont(120, "Tahoma");
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0xFF, 0xFF, 0xFF));
    CString text;
    text.Format("%s page (stand-in view): %d x %d pixels", PageName(g_nCurrentPage.load()), client.Width(),
                client.Height());
    pDC->DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font is a local object and must leave the device context before it is destroyed.
    pDC->SelectObject(old);
}
