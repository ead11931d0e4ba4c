/*
 * Holds the program's single copy of the installed dialog functions.
 */
#include "ui/dialogs/dialog_links.h"

namespace {

tagDialogLinks g_links;

} // namespace

void SetDialogLinks(const tagDialogLinks& links) {
    g_links = links;
}

const tagDialogLinks& GetDialogLinks() {
    return g_links;
}
