/*
 * Maps each close outcome to a device result; Failed, like a value outside the enum, becomes
 * Error.
 */
#include "platform/midi/midi_device_types.h"

MidiResult ToMidiResult(MidiCloseResult result) {
    switch (result) {
    case MidiCloseResult::Closed:
        return MidiResult::Ok;
    case MidiCloseResult::StillPlaying:
        return MidiResult::StillPlaying;
    case MidiCloseResult::Failed:
        break;
    }
    return MidiResult::Error;
}
