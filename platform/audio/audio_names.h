#pragma once
// Names the device lists show for entries that are not a device of their own.

// The wave mapper and the first sound-buffer device: whatever the system's default output is.
constexpr const char* kDefaultOutputName = "Default output";
