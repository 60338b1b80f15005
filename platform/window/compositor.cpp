// Whether a compositor blends layered windows. On X11 a compositing manager owns the
// selection _NET_WM_CM_S<screen>.
#include <QGuiApplication>

#include <cstdlib>

#include "platform/window/window.h"
#include "platform/window/x11.h"

namespace {

bool x11_compositor_running() {
  xcb_connection_t* c = x_connection_();
  const xcb_atom_t selection = x_atom_("_NET_WM_CM_S0");
  if (!c || selection == XCB_ATOM_NONE) return false;
  xcb_get_selection_owner_reply_t* o = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
  if (!o) return false;
  const bool running = o->owner != XCB_NONE;
  std::free(o);
  return running;
}

}  // namespace

bool layered_windows_supported_() {
  if (!qGuiApp) return false;
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) return x11_compositor_running();
  // Wayland always composites; offscreen and the minimal platforms have nothing below a window.
  return platform.startsWith(QLatin1String("wayland"));
}
