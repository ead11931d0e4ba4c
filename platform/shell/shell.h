#pragma once
// The shell's open operations: a web or mail link, a document, a program, and sending a file by mail.
// Links and documents open through xdg-open, mail through xdg-email, each started with an argument
// vector by the process launcher. Every operation answers false when it refuses or cannot start.

#include "platform/base/cstring.h"

#include <vector>

// The scheme that makes a mail address a link.
constexpr const char* kMailtoScheme = "mailto:";

// True for an http, https or mailto link (scheme in any case) without control characters; http and
// https need a host after "//". Everything else (file:, javascript:, a bare path, a text that starts
// with "-") is refused, so a link can only ever open a browser or a mail form.
bool IsOpenableLink(const char* pszLink);
// The link with every byte that a URI may not hold as it is (blanks, "<", ">", quotes, non-ASCII)
// percent-encoded, so a mail link such as "mailto:a@b?subject=Support for QV-7" arrives whole.
CString EncodeLinkText(const char* pszLink);
// Opens the (encoded) link in the user's browser or mail program.
bool ShellOpenLink(const char* pszLink);
// Opens an existing regular file, named by an absolute path, with the user's program for its type.
bool ShellOpenDocument(const char* pszPath);
// Starts the program (an absolute path to an executable file) with the arguments after its own name.
bool ShellStartProgram(const char* pszProgram, const std::vector<CString>& arguments = {});

// True when xdg-email is there to send a file.
bool IsMailAvailable();
// Opens a new mail in the user's mail program with the file (an absolute path to an existing regular
// file) attached: xdg-email --attach <file>. False when xdg-email is absent or does not start.
bool SendMailWithAttachment(const char* pszPath);
