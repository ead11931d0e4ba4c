#include "ui/app/page_views.h"

#include "resources/command_resources.h"
#include "ui/app/standin_view.h"
#include "ui/app/workstation_globals.h"

#include <span>

namespace {

// The pages replace the stand-in view here once they exist.
const tagPageInfo kPages[] = {
    {ID_PAGE_SYNTHESIZER, IDR_PAGE_SYNTHESIZER, "Synthesizer", RUNTIME_CLASS(CStandInPageView)},
    {ID_PAGE_MIXER, IDR_PAGE_MIXER, "Mixer", RUNTIME_CLASS(CStandInPageView)},
    {ID_PAGE_SEQUENCER, IDR_PAGE_SEQUENCER, "Sequencer", RUNTIME_CLASS(CStandInPageView)},
};

} // namespace

const tagPageInfo* GetPageInfos(int* pnCount) {
    *pnCount = static_cast<int>(std::size(kPages));
    return kPages;
}

const tagPageInfo* FindPage(UINT nCommand) {
    for (const tagPageInfo& page : kPages) {
        if (page.nCommand == nCommand)
            return &page;
    }
    return nullptr;
}

const CRuntimeClass* GetFirstPageViewClass() {
    return kPages[0].pViewClass;
}
