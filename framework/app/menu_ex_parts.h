#pragma once
// What the measuring and the drawing halves of the owner-drawn menus share (menu_ex.cpp,
// menu_ex_draw.cpp).

class CBitmap;
class CFont;

// Whether the last menu selection came from the mouse.
bool IsMenuMouseSelect();
// A menu image by index; null for none.
const CBitmap* GetMenuImage(int nIndex);
// The menu font and its bold form.
CFont& GetMenuFont(bool bBold);
