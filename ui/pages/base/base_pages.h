#pragma once
// The three pages as the page base alone makes them: each page's picture with the display, the voice
// indicator, the command, status and wheels panels, the drum pads and the keyboard, but none of the
// page's own panels. The frame shows them until the pages' own views take their places.

#include "ui/pages/base/view_main.h"

class CBasePage : public CViewMain {
    DECLARE_DYNAMIC(CBasePage)
public:
    CBasePage(int nPageBitmap, int nPage);

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

private:
    int m_nPage;
};

class CBaseSynthesizerPage : public CBasePage {
    DECLARE_DYNCREATE(CBaseSynthesizerPage)
public:
    CBaseSynthesizerPage();
};

class CBaseMixerPage : public CBasePage {
    DECLARE_DYNCREATE(CBaseMixerPage)
public:
    CBaseMixerPage();
};

class CBaseSequencerPage : public CBasePage {
    DECLARE_DYNCREATE(CBaseSequencerPage)
public:
    CBaseSequencerPage();
};
