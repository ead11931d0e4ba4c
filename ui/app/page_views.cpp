#include "ui/app/page_views.h"

#include "resources/command_resources.h"
#include "ui/app/workstation_globals.h"
#include "ui/pages/base/base_pages.h"
#include "ui/pages/mixer/view_mixer.h"
#include "ui/pages/synth/view_synthesizer.h"

#include <span>

namespace {

// The pages in their order; the sequencer page is still the page base's (its picture and the
// controls every page shares) until its own view takes its place here.
const tagPageInfo kPages[] = {
    {ID_PAGE_SYNTHESIZER, IDR_PAGE_SYNTHESIZER, "Synthesizer", RUNTIME_CLASS(CViewSynthesizer)},
    {ID_PAGE_MIXER, IDR_PAGE_MIXER, "Mixer", RUNTIME_CLASS(CViewMixer)},
    {ID_PAGE_SEQUENCER, IDR_PAGE_SEQUENCER, "Sequencer", RUNTIME_CLASS(CBaseSequencerPage)},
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
