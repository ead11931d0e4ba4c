#pragma once
// What the data objects need of the open document: marking it modified and updating its views. The
// document/frame layer registers the active document here; while none is registered (no main frame, or a
// program without one) data objects report their changes to nobody.

#include "platform/base/types.h"

class CObject;

class IDocumentLink {
public:
    virtual ~IDocumentLink() = default;
    virtual void SetModifiedFlag(bool bModified = true) = 0;
    // Updates every view synchronously, with no sending view.
    virtual void UpdateAllViews(LPARAM lHint, CObject* pHint) = 0;
};

// The active document, or null. UI thread only, like everything that notifies.
IDocumentLink* GetDocumentLink();
void SetDocumentLink(IDocumentLink* pDocument);
