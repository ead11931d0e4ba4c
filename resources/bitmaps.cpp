// The library of the workstation's bitmaps: the embedded pictures register themselves when the program
// starts (qv7_embed_pngs), so this file only gives the library the object it is built from.
#include "resources/bitmaps.h"
