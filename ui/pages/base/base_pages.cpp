/*
 * Gives the synthesizer, mixer and sequencer page their picture and page id on top of the shared
 * page view. The constructor loads the picture and settles the engine's part metering before any
 * window exists; the page id is announced only from OnCreate.
 */
#include "ui/pages/base/base_pages.h"

#include "resources/bitmaps.h"
#include "ui/pages/base/page_globals.h"
#include "ui/pages/base/page_ids.h"

IMPLEMENT_DYNAMIC(CBasePage, CViewMain)
IMPLEMENT_DYNCREATE(CBaseSynthesizerPage, CBasePage)
IMPLEMENT_DYNCREATE(CBaseMixerPage, CBasePage)
IMPLEMENT_DYNCREATE(CBaseSequencerPage, CBasePage)

CBasePage::CBasePage(int nPageBitmap, int nPage) : m_nPage(nPage) {
    m_pageBitmap.Load(nPageBitmap);
    SetPartMeteringForPage(nPage == kPageMixer);
}

int CBasePage::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base creates its window part first; on -1 the page never names itself and creation
    // fails.
    if (CViewMain::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetCurrentPage(m_nPage);
    return 0;
}

CBaseSynthesizerPage::CBaseSynthesizerPage() : CBasePage(IDB_PAGE_SYNTHESIZER, kPageSynthesizer) {}

CBaseMixerPage::CBaseMixerPage() : CBasePage(IDB_PAGE_MIXER, kPageMixer) {}

CBaseSequencerPage::CBaseSequencerPage() : CBasePage(IDB_PAGE_SEQUENCER, kPageSequencer) {}
