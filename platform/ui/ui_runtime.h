#pragma once
// The Qt side of the window layer: the Qt application, the user-interface thread and the wake-up that
// brings posted messages from other threads into the loop.

// Makes the Qt application (with these arguments, or a plain name when argc is 0) when none exists and
// installs the posted-message wake-up; the calling thread becomes the user-interface thread. Window
// creation and text drawing call it themselves, so tests need not.
void EnsureUiRuntime(int argc = 0, char** argv = nullptr);
bool IsUiRuntimeReady();
// True on the user-interface thread (and before it is known).
bool IsUiThread();
