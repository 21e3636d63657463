#pragma once

#include <functional>

// A wait on the calling thread that lets the thread go on handling its events (its windows
// draw, requests are answered) and sleeps while none comes; never a loop that polls. `done`
// is asked at once and then each time the thread has handled what came and is about to
// sleep, so it has to be cheap and must not wait itself; the wait ends as soon as it holds.
//
// It also ends after `boundMs` (a negative bound: none), or when the thread's event loops are
// told to end (the program quits). Returns whether `done` holds.
bool WaitForEvents(const std::function<bool()> &done, int boundMs = -1);
