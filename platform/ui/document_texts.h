#pragma once
// The texts the document layer shows on its own.

// The title of a document that has no file yet.
constexpr const char* kUntitledTitle = "Untitled";
// The status line while no command is being chosen.
constexpr const char* kIdleMessage = "Ready";
// Asked before a modified document is closed or replaced; %1 is its file name or title.
constexpr const char* kAskToSavePrompt = "Save changes to %1?";
// Sending a document by mail did not start.
constexpr const char* kFailedToSendMail = "Failed to send mail.";
