// Qt's connection to the X server and the atoms the window layer asks it for, each asked once of a server.
#include "platform/window/x11.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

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
  if (a != XCB_ATOM_NONE) known.emplace(name, a);
  return a;
}
