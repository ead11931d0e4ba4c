#pragma once
// A captured MIDI short message with its time stamp. The message holds the status byte in bits 0-7 and
// the data bytes in bits 8-15 and 16-23; the time stamp counts milliseconds since the input port
// started, on the program's millisecond clock.

#include "devices/export.h"
#include "platform/base/types.h"

struct ORVELKIT_API tagMidiShortMessage {
    DWORD dwMessage = 0;
    DWORD dwTimestamp = 0;
};
static_assert(sizeof(tagMidiShortMessage) == 8);
