#pragma once
// MIDI short messages as bytes on the wire. A short message is one 32-bit value: the status byte in
// bits 0-7, the first data byte in bits 8-15, the second in bits 16-23.

#include <cstddef>

#include "platform/base/types.h"

// Bytes a short message with this status sends: 3 for note, pressure, controller and pitch bend
// (0x80-0xBF, 0xE0-0xEF) and song position (0xF2); 2 for program change, channel pressure (0xC0-0xDF),
// time code (0xF1) and song select (0xF3); 1 for tune request (0xF6) and the real-time messages
// (0xF8-0xFF). 0 for what no short message may carry: system exclusive and its end (0xF0, 0xF7), the
// undefined 0xF4 and 0xF5, and a data byte in place of the status (no running status is kept).
size_t GetShortMessageLength(BYTE status);

// The bytes of a short message; false (nothing to send) when its status is refused above or one of the
// data bytes it sends has the top bit set, which would read as a status on the wire.
bool ShortMessageToBytes(DWORD message, BYTE bytes[3], size_t& count);

// The short message of one whole message from the system; false for system exclusive, a message that
// does not start with a status byte, or one shorter than its status asks for.
bool BytesToShortMessage(const BYTE* bytes, size_t count, DWORD& message);
