#pragma once

// Long work on the GUI thread (a search, a list walk, a notebook import) lets window events
// run from time to time, so that the panes keep drawing and a click on "stop" is seen.
namespace WindowEvents {

// Runs the pending window events if 15 ms have passed since they last ran here; true when
// it ran them. Often enough to keep the window alive, rarely enough not to slow the work.
bool pumpThrottled();

} // namespace WindowEvents
