// Synthetic input for tests and replays: events travel the same road as the user's.
#pragma once
#include <cstdint>

#include "platform/input/input_events.h"

class window_;

// A mouse event at a screen point. It goes where the user's would: to the window holding
// the capture, else to a box or dialog the platform shows on its own where it lies under the
// point, else to the deepest visible window under the point (nothing when none).
// Returns whether a window took it.
bool inject_mouse_(mouse_type_ type, int32_t screen_x, int32_t screen_y, int32_t button = 0, int32_t shift = 0,
                   int32_t wheel = 0);
// The same at a client point of a window.
bool inject_mouse_at_(window_& win, mouse_type_ type, int32_t x, int32_t y, int32_t button = 0, int32_t shift = 0,
                      int32_t wheel = 0);
// Moves the pointer itself to a screen point where the platform has one (an X server), as the
// user's hand does, so what reads the pointer between events finds it there; then sends the move.
void park_pointer_(int32_t screen_x, int32_t screen_y);
// A key press or release of a key_* code, with an optional typed character, to the focused
// window (or the active one), or to the focused field of a dialog the platform shows on its own. The application's key
// hook sees it first. Returns whether a window took it.
bool inject_key_(key_type_ type, int32_t key_code, int32_t shift = 0, uint32_t ch = 0, bool repeat = false);
// Text an input method commits (a composed character, a word of an input method for another
// script) to the focused window, as the platform's input method delivers it: only a window that
// takes text receives it. Returns whether a window was there to send it to.
bool inject_committed_text_(const char* utf8);
// A press or release of the key at an X key code (its place on the keyboard), sent through the
// X server's test extension: the server and the program map it by the keyboard layout in force,
// as they do a real keyboard's key. False where there is no X server with that extension.
bool inject_x_key_(uint32_t x11_keycode, bool down);
// The pointer moved to a screen point, and pressed or released there (down, up), through the X
// server's test extension, as a pointing device does: the server sends the events where a device's
// go (to the window under the pointer, or to the one holding a pointer grab), and the program
// reads them when it next runs its events. False where there is no X server with that extension.
bool inject_x_pointer_(mouse_type_ type, int32_t screen_x, int32_t screen_y, int32_t button = 0);
