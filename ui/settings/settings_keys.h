#pragma once
// The sections and keys of the workstation's profile, and the names of the data files whose places
// are settings.

constexpr const char* kSectionSettings = "Settings";
constexpr const char* kSectionFrame = "Frame";

// Section "Settings".
constexpr const char* kKeyMaxVoiceCount = "Maximum Voice Count";
constexpr const char* kKeyModulationRatio = "Modulation Ratio";
constexpr const char* kKeyGlobalMidiChannel = "Global Midi Channel";
constexpr const char* kKeyDrumkitMidiChannel = "Drumkit Midi Channel";
constexpr const char* kKeyKeyboardNote = "Keyboard Note";
constexpr const char* kKeyKeyboardVelocity = "Keyboard Velocity";
constexpr const char* kKeyStepCaptureWindow = "Step Recording Capture Window";
constexpr const char* kKeyStepNoteDuration = "Step Recording Note Duration";
constexpr const char* kKeyDefaultProject = "Default Project";
constexpr const char* kKeyFlags = "Flags";
constexpr const char* kKeyAudioStreamerConfig = "Audio Streamer Configuration";
constexpr const char* kKeyMidiInput = "Midi Input";
constexpr const char* kKeyMidiOutput = "Midi Output";
constexpr const char* kKeyDrumkitWaveArchive = "Drumkit Wave Archive";
// The event list's stored columns (binary values of the list control with stored columns).
constexpr const char* kKeyEventColumnWidth = "Event Column Width";
constexpr const char* kKeyEventColumnOrder = "Event Column Order";

// Section "Frame": whether the page toolbars are shown.
constexpr const char* kKeyToolBar = "ToolBar";

// Data files that ship with the program, found beside it or in its installed data folder.
constexpr const char* kDefaultProjectFileName = "default.qv7";
constexpr const char* kDrumkitArchiveFileName = "drumkit.vwa";
