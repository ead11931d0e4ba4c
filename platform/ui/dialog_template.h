#pragma once
// Dialog templates: C++ tables that describe a dialog and its controls, registered in the resource
// registry (kind Dialog) under a deliverable and an id. A dialog's template is looked up in its own
// deliverable first, then in the framework's (kDeliverableFramework), so a program can replace a
// framework dialog by registering its own under the same id.
//
// Rectangles are in dialog units of the template font: a horizontal unit is a quarter of the font's
// average character width, a vertical unit an eighth of its height (MapDialogUnits). Controls are made
// in template order, which is also the tab order and the stacking order (later ones on top).
//
//   constexpr tagDialogItemTemplate kItems[] = {
//       {"Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {130, 7, 50, 14}},
//       ...
//   };
//   constexpr tagDialogTemplate kAbout = {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
//                                         {0, 0, 187, 95}, "About", "Tahoma", 8, kItems};
//   const CDialogTemplateRegistration g_about(kDeliverableFramework, 57664, kAbout);

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/base/types.h"
#include "platform/ui/resources.h"

#include <span>
#include <vector>

class CFont;

// A rectangle in dialog units.
struct tagDialogUnits {
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
};

struct tagDialogItemTemplate {
    const char* pszClass =
        nullptr; // "Button", "Static", "Edit", "ComboBox", "ListBox", ... or a registered class
    const char* pszText = nullptr; // picture statics: the resource id ("4500")
    int nID = 0;                   // IDC_STATIC (-1) for controls that need none
    DWORD dwStyle = 0;             // WS_CHILD is added; WS_VISIBLE as given
    DWORD dwExStyle = 0;
    tagDialogUnits rect;
};

struct tagDialogTemplate {
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    tagDialogUnits
        rect; // x, y: from the owner's client area (or centred with DS_CENTER); cx, cy: client size
    const char* pszCaption = nullptr;
    const char* pszFontFace = nullptr; // null: "Tahoma", the face of the dialog fonts
    int nFontPoints = 8;
    std::span<const tagDialogItemTemplate> items;
};

// Registers a template that lives as long as the program; false for a null template.
bool RegisterDialogTemplate(const char* deliverable, UINT nID, const tagDialogTemplate* pTemplate);
// The template of the id in the deliverable, else in the framework's; null when neither has one.
const tagDialogTemplate* FindDialogTemplate(const char* deliverable, UINT nID);
// The templates registered under one deliverable, ascending by id.
std::vector<UINT> ListDialogTemplates(const char* deliverable);

// Registers a template from a static initialiser.
class CDialogTemplateRegistration {
public:
    CDialogTemplateRegistration(const char* deliverable, UINT nID, const tagDialogTemplate& tmpl) {
        RegisterDialogTemplate(deliverable, nID, &tmpl);
    }
};

// True when controls of that class can be made (a built-in or registered window class).
bool IsKnownWindowClass(const char* className);

// The dialog base units of a font, in pixels: x is the average width of the letters, y the height.
CSize GetDialogBaseUnits(CFont& font);
// Dialog units to pixels with those base units.
CRect MapDialogUnits(const tagDialogUnits& units, CSize baseUnits);
// Makes the font a template names (face and points; the default face for a null one).
bool CreateTemplateFont(const tagDialogTemplate& tmpl, CFont& font);
