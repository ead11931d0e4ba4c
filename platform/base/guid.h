#pragma once
// Globally unique identifiers, laid out as the device tables and wave ids store them.

#include <cstdint>

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
};

static_assert(sizeof(GUID) == 16, "a GUID is stored as 16 bytes");

// The all-zero GUID ("no particular one", e.g. the default sound device).
inline constexpr GUID GUID_NULL{};

bool operator==(const GUID& a, const GUID& b);
bool operator!=(const GUID& a, const GUID& b);
// An order for sorted containers; it has no meaning beyond that.
bool operator<(const GUID& a, const GUID& b);

bool IsNullGuid(const GUID& guid);

// A new random (version 4) GUID from the system's random source; false when the source fails.
bool CreateGuid(GUID& guid);
