/*
 * A compile-time table that ties each drum sound to a fixed 64-bit wave id, a description and a
 * group name. The archive writer walks the rows in order, has each row's sound synthesised and
 * stores the samples under the row's id. Because a drumkit finds its waves by id, the ids must
 * stay as they are once files refer to them.
 */
#pragma once
// The drum samples of drumkit.vwa: fixed wave ids, descriptions and groups. The default drumkit refers
// to the waves by these ids.

#include <cstdint>

enum class DrumSound {
    Kick,
    KickTight,
    Snare,
    SnareBright,
    RimShot,
    Clap,
    HiHatClosed,
    HiHatPedal,
    HiHatOpen,
    TomLow,
    TomMid,
    TomHigh,
    Crash,
    Ride,
    RideBell,
    Cowbell,
    Shaker,
    Tambourine,
    Claves,
    CongaHigh,
    CongaLow,
    WoodBlock,
};

struct DrumkitWave {
    DrumSound sound;
    std::uint64_t id;
    const char* description;
    const char* group;
};

// High half "QV7K", low half the sample number.
constexpr std::uint64_t DrumWaveId(unsigned n) {
    // The number fills only the low 32 bits, so the OR leaves the high half untouched:
    // DrumWaveId(10) is 0x5156374B0000000A.
    return 0x5156374B00000000ull | n;
}

// Numbers are written out and not taken from the enum, so reordering DrumSound leaves the ids
// alone: Kick has enum value 0 but wave number 1. Row order is the order of the waves in the
// archive.
inline constexpr DrumkitWave kDrumkitWaves[] = {
    {DrumSound::Kick, DrumWaveId(1), "Kick", "Kick"},
    {DrumSound::KickTight, DrumWaveId(2), "Kick Tight", "Kick"},
    {DrumSound::Snare, DrumWaveId(3), "Snare", "Snare"},
    {DrumSound::SnareBright, DrumWaveId(4), "Snare Bright", "Snare"},
    {DrumSound::RimShot, DrumWaveId(5), "Rim Shot", "Snare"},
    {DrumSound::Clap, DrumWaveId(6), "Clap", "Clap"},
    {DrumSound::HiHatClosed, DrumWaveId(7), "Hi-Hat Closed", "Hi-Hat"},
    {DrumSound::HiHatPedal, DrumWaveId(8), "Hi-Hat Pedal", "Hi-Hat"},
    {DrumSound::HiHatOpen, DrumWaveId(9), "Hi-Hat Open", "Hi-Hat"},
    {DrumSound::TomLow, DrumWaveId(10), "Tom Low", "Tom"},
    {DrumSound::TomMid, DrumWaveId(11), "Tom Mid", "Tom"},
    {DrumSound::TomHigh, DrumWaveId(12), "Tom High", "Tom"},
    {DrumSound::Crash, DrumWaveId(13), "Crash", "Cymbal"},
    {DrumSound::Ride, DrumWaveId(14), "Ride", "Cymbal"},
    {DrumSound::RideBell, DrumWaveId(15), "Ride Bell", "Cymbal"},
    {DrumSound::Cowbell, DrumWaveId(16), "Cowbell", "Percussion"},
    {DrumSound::Shaker, DrumWaveId(17), "Shaker", "Percussion"},
    {DrumSound::Tambourine, DrumWaveId(18), "Tambourine", "Percussion"},
    {DrumSound::Claves, DrumWaveId(19), "Claves", "Percussion"},
    {DrumSound::CongaHigh, DrumWaveId(20), "Conga High", "Percussion"},
    {DrumSound::CongaLow, DrumWaveId(21), "Conga Low", "Percussion"},
    {DrumSound::WoodBlock, DrumWaveId(22), "Wood Block", "Percussion"},
};
