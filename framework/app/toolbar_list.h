#pragma once
// The program's toolbars in the order they were made. A toolbar adds itself when its window is made and
// leaves the list when it is destroyed; the frame state shows, hides and destroys them through it.

#include <vector>

class CWnd;

void AddToToolBarList(CWnd* pToolBar);
void RemoveFromToolBarList(CWnd* pToolBar);
// The toolbars whose windows still exist, in list order.
std::vector<CWnd*> GetToolBarList();
