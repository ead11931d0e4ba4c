#pragma once
// What tests ask of the Qt side of the bars: a toolbar button's widget as Qt shows it (enabled, checked,
// its tooltip), the mouse entering and leaving it as Qt reports it, and a status bar pane's label.

#include "platform/base/cstring.h"

class CStatusBar;
class CToolBar;

// False when the button has no widget (a separator, a hidden button).
bool IsToolBarButtonWidgetEnabled(CToolBar* pBar, int nIndex);
bool IsToolBarButtonWidgetChecked(CToolBar* pBar, int nIndex);
CString GetToolBarButtonTooltip(CToolBar* pBar, int nIndex);
// Qt tells the button that the mouse came onto it (true) or left it (false).
bool HoverToolBarButton(CToolBar* pBar, int nIndex, bool bEnter);
// The text the pane's label shows now.
CString GetStatusPaneLabel(CStatusBar* pBar, int nIndex);
