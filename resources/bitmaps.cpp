// The library of the workstation's bitmaps: the embedded pictures register themselves when the program
// starts (qv7_embed_pngs); the application icon is registered from one of them on request.
#include "resources/bitmaps.h"

#include "platform/ui/resources.h"

void RegisterMainIcon() {
    const CResourceBytes bytes = FindResource(kDeliverableMain, EResourceKind::Bitmap, IDB_APP_ICON);
    if (bytes.data)
        RegisterResource(kDeliverableMain, EResourceKind::Icon, kMainIconId, bytes.data, bytes.size);
}
