/*
 * Runs a table of raw byte sequences through BytesToShortMessage and checks whether each is
 * accepted and, for accepted rows, the packed word.
 */
#include "platform/midi/midi_message.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MidiMessage, ArrivingBytesBecomeShortMessagesAndSystemExclusiveIsDropped) {
    struct Case {
        std::vector<BYTE> bytes;
        bool accepted;
        DWORD message;
    };
    // The first byte lands in the lowest eight bits, so 0x93, 60, 100 packs as 0x643C93 (60 is
    // 0x3C, 100 is 0x64).
    const Case cases[] = {
        {{0x93, 60, 100}, true, 0x643C93},
        {{0xC2, 5}, true, 0x05C2},
        {{0xF8}, true, 0xF8},
        {{0xF2, 0x10, 0x20}, true, 0x2010F2},
        {{0xF0, 0x7E, 0x7F, 0xF7}, false, 0}, // system exclusive
        {{0x90, 60}, false, 0},               // shorter than its status asks
        {{60, 100}, false, 0},                // no status byte
        {{}, false, 0},
    };
    for (const Case& c : cases) {
        DWORD message = 0;
        EXPECT_EQ(BytesToShortMessage(c.bytes.data(), c.bytes.size(), message), c.accepted)
            << "first byte " << (c.bytes.empty() ? -1 : c.bytes[0]);
        if (c.accepted) {
            EXPECT_EQ(message, c.message);
        }
    }
}

} // namespace
