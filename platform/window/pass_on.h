// Handing on a mouse event that reached a window only through its capture.
#pragma once
#include "platform/input/input_events.h"

class window_;

// Delivers m, as its own, to the visible window under its screen point when that window is not
// `from` (the capture is then no longer in the way). Returns whether a window took it.
bool pass_mouse_on_(const window_& from, const mouse_event_& m);
