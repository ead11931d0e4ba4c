#include "devices/wave_id.h"

#include "platform/base/clock.h"
#include "platform/base/guid.h"

ULONGLONG GenerateWaveID() {
    GUID guid;
    CreateGuid(guid); // a failing source leaves it zero; the archive regenerates ids that collide
    return (static_cast<ULONGLONG>(guid.Data1) << 32) | GetTickCount();
}
