/*
 * Copies the given format; null keeps the member's own default.
 */
#include "devices/wave_object.h"

CWaveObject::CWaveObject(const tWAVEFORMATEX* format) {
    if (format)
        m_format = *format;
}
