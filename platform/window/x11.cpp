// Qt's connection to the X server and the atoms the window layer asks it for, each asked once of a server.
#include "platform/window/x11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// Works on the X connection Qt already holds, so nothing here opens or closes one. The atom lookup
// and the minimise request both begin by fetching it and give up without an error when it is null:
// no application object yet, or a platform other than X. The minimise request gets its message
// type through the atom lookup.
xcb_connection_t* x_connection_() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t x_atom_(const char* name) {
  static xcb_connection_t* asked_of = nullptr;  // atoms belong to one server
  static std::map<std::string, xcb_atom_t> known;
  xcb_connection_t* c = x_connection_();
  if (!c) return XCB_ATOM_NONE;
  if (c != asked_of) {
    known.clear();
    asked_of = c;
  }
  if (const auto it = known.find(name); it != known.end()) return it->second;
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  // A failed answer is not kept, so the next call asks the server again.
  if (a != XCB_ATOM_NONE) known.emplace(name, a);
  return a;
}

bool x_iconify_(xcb_window_t window) {
  xcb_connection_t* c = x_connection_();
  if (!c || window == 0) return false;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
  if (!screen.rem) return false;
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = x_atom_("WM_CHANGE_STATE");
  ev.data.data32[0] = 3;  // IconicState
  xcb_send_event(c, 0, screen.data->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  // xcb buffers requests; the flush sends this one off now.
  xcb_flush(c);
  return true;
}
