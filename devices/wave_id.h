#pragma once
// Wave ids: the 64-bit identifiers of the waves in a wave archive.

#include "devices/export.h"
#include "platform/base/types.h"

// Low 32 bits: the tick count in milliseconds; high 32 bits: the first field of a new GUID.
ORVELKIT_API ULONGLONG GenerateWaveID();
