#include "resources/bitmaps.h"

#include <iterator>

int GetBitmapCatalogCount() {
    return static_cast<int>(std::size(g_BitmapCatalog));
}
