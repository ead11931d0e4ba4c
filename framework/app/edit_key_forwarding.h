#pragma once
// The frame's handling of Enter, Esc and Delete in an edit field (window class exactly "Edit"): each
// key is first offered to the frame (UWM_EDIT_RETURN, UWM_EDIT_ESCAPE, UWM_EDIT_DELETE with the
// edit's control id and window); a zero answer leaves the key alone. Otherwise Enter moves the focus
// to the frame (or, for an edit that wants Enter, goes to the edit), Esc moves the focus to the
// frame, and Delete goes to the edit; the key then reaches nothing else (no accelerator).

class CWnd;
struct MSG;

// TRUE when the key was taken (the message is eaten).
bool ForwardEditKey(CWnd* pFrame, const MSG* pMsg);
