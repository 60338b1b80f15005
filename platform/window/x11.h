// The X server the application talks to, for what Qt does not tell: what the window manager
// reads and writes, the server's own view of focus and places. Nothing where the platform is
// not X.
#pragma once
#include <xcb/xcb.h>

// Qt's connection to the X server, or null.
xcb_connection_t* x_connection_();
// The atom of a name on that server: asked for once per name and then kept, as every answer is
// a round trip to the server. XCB_ATOM_NONE without a server.
xcb_atom_t x_atom_(const char* name);
// Asks the window manager to minimise a mapped top-level window (the ICCCM WM_CHANGE_STATE
// request), leaving its other states as they are. False without an X server.
bool x_iconify_(xcb_window_t window);
