#include "platform/ui/sys_colors.h"

#include "platform/ui/gdi_objects.h"

namespace {

// The classic scheme, 0x00BBGGRR.
constexpr COLORREF kSysColors[kSysColorCount] = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // 3D face
    RGB(128, 128, 128), // 3D shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // 3D highlight
    RGB(0, 0, 0),       // 3D dark shadow
    RGB(223, 223, 223), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(180, 180, 180), // (unused index 25)
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // active caption gradient
    RGB(181, 181, 181), // inactive caption gradient
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

} // namespace

COLORREF GetSysColor(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return 0;
    return kSysColors[nIndex];
}

CBrush* GetSysColorBrush(int nIndex) {
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return nullptr;
    // Made once and never deleted, like the system's own brushes.
    static CBrush* const* s_brushes = [] {
        static CBrush* brushes[kSysColorCount];
        for (int i = 0; i < kSysColorCount; ++i) {
            brushes[i] = new CBrush;
            brushes[i]->CreateSolidBrush(kSysColors[i]);
        }
        return brushes;
    }();
    return s_brushes[nIndex];
}
