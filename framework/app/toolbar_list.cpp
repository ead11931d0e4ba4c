/*
 * Keeps the toolbars as window handles, not object pointers, so an entry whose window has vanished
 * can be recognised by looking up its handle instead of following a dangling pointer.
 */
#include "framework/app/toolbar_list.h"

#include "platform/ui/wnd.h"

#include <algorithm>

namespace {

std::vector<HWND>& ToolBars() {
    static std::vector<HWND> s_toolBars;
    return s_toolBars;
}

} // namespace

void AddToToolBarList(CWnd* pToolBar) {
    if (!pToolBar || pToolBar->m_hWnd == kNoWindow)
        return;
    auto& toolBars = ToolBars();
    // Adding a bar twice keeps its first position.
    if (std::find(toolBars.begin(), toolBars.end(), pToolBar->m_hWnd) == toolBars.end())
        toolBars.push_back(pToolBar->m_hWnd);
}

void RemoveFromToolBarList(CWnd* pToolBar) {
    if (pToolBar)
        std::erase(ToolBars(), pToolBar->m_hWnd);
}

std::vector<CWnd*> GetToolBarList() {
    auto& toolBars = ToolBars();
    // Toolbars whose windows went without leaving the list drop out here.
    std::erase_if(toolBars, [](HWND hWnd) { return !CWnd::FromHandle(hWnd); });
    // Callers get a copy, so they may destroy toolbars while walking through it.
    std::vector<CWnd*> live;
    for (HWND hWnd : toolBars)
        live.push_back(CWnd::FromHandle(hWnd));
    return live;
}
