/*
 * Holds the single registered document pointer; registering replaces it and deletes nothing.
 */
#include "framework/base/document_link.h"

namespace {

IDocumentLink* g_pDocumentLink = nullptr;

} // namespace

IDocumentLink* GetDocumentLink() {
    return g_pDocumentLink;
}

void SetDocumentLink(IDocumentLink* pDocument) {
    g_pDocumentLink = pDocument;
}
