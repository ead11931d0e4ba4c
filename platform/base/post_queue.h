#pragma once
// The posted-message queue: PostMessage from any thread, delivery on the user-interface thread.
//
// PostMessage takes no lock, allocates nothing and makes no Qt call, so the audio, MIDI and timer
// threads may post. It writes into one bounded queue (kPostQueueCapacity messages, allocated with the
// program); a full queue drops the post and PostMessage answers false. Posts from the user-interface
// thread go into the same queue, so they queue behind what is queued; each thread's posts arrive in the
// order it made them.
//
// Waking the user-interface thread: after a post finds the queue without a pending wake-up, the wake
// eventfd (GetPostedMessageWakeFd) becomes readable and the installed wake hook, when there is one, is
// called on the posting thread (it must be as harmless as the post itself). The user-interface layer
// watches the fd and, when it is readable, calls DrainPostedMessages on its own thread; the drain reads
// the fd empty first, so a post that comes during or after the drain wakes it again.
//
// DrainPostedMessages delivers each message whose window is still registered in the window table, in
// queue order, and drops the others. It may be called again from inside a delivery (a modal loop): the
// inner drain goes on where the outer one was.

#include "platform/base/types.h"

constexpr unsigned kPostQueueCapacity = 4096;

struct tagPostedMessage {
    HWND hWnd = kNoWindow;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// False when the window is not live or the queue is full; the message is then dropped.
bool PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// target is the pointer the window was registered with (window_table.h).
using PostedMessageDispatch = void (*)(void* context, void* target, const tagPostedMessage& message);

// Delivers the messages queued when it starts (later ones wait for the next drain, which their wake-up
// asks for). Returns how many were delivered. User-interface thread only.
int DrainPostedMessages(PostedMessageDispatch dispatch, void* context);
// True when a message waits for delivery (for idle processing, which runs only on an empty queue).
bool HasPostedMessages();

// An eventfd (non-blocking) that is readable while a wake-up is pending; -1 when the system gave none.
int GetPostedMessageWakeFd();

using PostWakeHook = void (*)();
// Installs the hook called after a post that wakes the user-interface thread; null removes it.
void SetPostWakeHook(PostWakeHook hook);
