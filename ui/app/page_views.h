#pragma once
// The pages of the main frame: for each page command its view class, its menu and toolbar resource and
// its toolbar's title.

#include "platform/base/object.h"
#include "platform/base/types.h"

struct tagPageInfo {
    UINT nCommand; // ID_PAGE_...
    UINT nMenuId;  // menu and toolbar resource
    const char* pszToolBarTitle;
    const CRuntimeClass* pViewClass;
};

// The three pages in the order of the toolbar list: synthesizer, mixer, sequencer.
const tagPageInfo* GetPageInfos(int* pnCount);
// The page of the command; null for another id.
const tagPageInfo* FindPage(UINT nCommand);
// The view the document template makes first: the synthesizer page's.
const CRuntimeClass* GetFirstPageViewClass();
