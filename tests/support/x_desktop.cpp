/*
 * Asks the X server about windows over one connection opened at first use and shared by the calls
 * here. The questions are blocking round trips: a request is sent, its reply awaited, copied and
 * freed. Most go through values(), which reads a property as a list of 32-bit numbers and turns a
 * missing connection, window or property into an empty list, from which the callers make 0, -1,
 * false or an empty name. The resize and the activation await no reply, so they flush.
 */
#include "support/x_desktop.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/event_loop.h"
#include "platform/window/window.h"

namespace {

// The static runs its initialiser once, so a failed attempt is remembered as null and not tried
// again.
xcb_connection_t* connection() {
  static xcb_connection_t* c = [] {
    if (platform_name_() != "xcb") return static_cast<xcb_connection_t*>(nullptr);
    xcb_connection_t* made = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through an object in an error state, not through null, and that
    // object still has to be disconnected to free it.
    if (made && xcb_connection_has_error(made)) {
      xcb_disconnect(made);
      made = nullptr;
    }
    return made;
  }();
  return c;
}

xcb_window_t root() {
  xcb_connection_t* c = connection();
  return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
}

xcb_atom_t atom(const char* name) {
  xcb_connection_t* c = connection();
  if (!c) return XCB_ATOM_NONE;
  // With only_if_exists 0 the server creates an unknown name, so a property nobody has set yet
  // still gets a valid atom and simply reads as absent.
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

// Needs a live connection; its caller passes atoms from values(), which gives none without one.
std::string atom_name(xcb_atom_t a) {
  xcb_connection_t* c = connection();
  xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
  if (!r) return {};
  // The name in the reply has no closing zero, so its length is taken from the reply.
  std::string s(xcb_get_atom_name_name(r), static_cast<size_t>(xcb_get_atom_name_name_length(r)));
  std::free(r);
  return s;
}

// A property of 32-bit values.
std::vector<uint32_t> values(xcb_window_t w, const char* property, xcb_atom_t type) {
  xcb_connection_t* c = connection();
  if (!c || !w) return {};
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, atom(property), type, 0, 4096), nullptr);
  if (!r) return {};
  std::vector<uint32_t> out;
  // An absent property has format 0; one of another type comes with no value bytes. Both end as an
  // empty list.
  if (r->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    // The length is in bytes: 12 bytes give 3 values.
    out.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return out;
}

}  // namespace

uint32_t x_window_of_(const window_& w) { return connection() ? static_cast<uint32_t>(w.native_id_()) : 0; }

std::string x_manager_name_() {
  // The root window's property names a small window of the manager's, and that window carries the
  // name.
  const std::vector<uint32_t> check = values(root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
  if (check.empty()) return {};
  xcb_connection_t* c = connection();
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, check[0], atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 256), nullptr);
  if (!r) return {};
  std::string s(static_cast<const char*>(xcb_get_property_value(r)),
                static_cast<size_t>(xcb_get_property_value_length(r)));
  std::free(r);
  return s;
}

std::vector<uint32_t> x_stacking_() { return values(root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW); }

int32_t x_stack_index_(uint32_t window) {
  const std::vector<uint32_t> s = x_stacking_();
  const auto it = std::find(s.begin(), s.end(), window);
  // Index 0 is the bottom window, so of two windows the higher index lies on top.
  return it == s.end() ? -1 : static_cast<int32_t>(it - s.begin());
}

uint32_t x_transient_for_(uint32_t window) {
  const std::vector<uint32_t> v = values(window, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
  return v.empty() ? 0 : v[0];
}

std::vector<std::string> x_atom_names_(uint32_t window, const char* property) {
  std::vector<std::string> out;
  for (uint32_t a : values(window, property, XCB_ATOM_ATOM)) out.push_back(atom_name(a));
  return out;
}

bool x_has_atom_(uint32_t window, const char* property, const char* name) {
  const std::vector<std::string> v = x_atom_names_(window, property);
  return std::find(v.begin(), v.end(), name) != v.end();
}

uint32_t x_active_window_() {
  const std::vector<uint32_t> v = values(root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
  return v.empty() ? 0 : v[0];
}

bool x_iconic_(uint32_t window) {
  // The property's type is an atom of the same name, WM_STATE.
  const std::vector<uint32_t> v = values(window, "WM_STATE", atom("WM_STATE"));
  return !v.empty() && v[0] == 3;  // IconicState
}

bool x_window_size_(uint32_t window, int32_t& width, int32_t& height) {
  xcb_connection_t* c = connection();
  if (!c || !window) return false;
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!g) return false;
  width = g->width;
  height = g->height;
  std::free(g);
  return true;
}

bool x_window_place_(uint32_t window, int32_t& x, int32_t& y) {
  xcb_connection_t* c = connection();
  if (!c || !window) return false;
  // Only the root is used from this reply: its x and y are relative to the parent, which is the
  // manager's frame once the window has been reparented.
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!g) return false;
  const xcb_window_t root = g->root;
  std::free(g);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  if (!t) return false;
  x = t->dst_x;
  y = t->dst_y;
  std::free(t);
  return true;
}

void x_resize_window_(uint32_t window, int32_t width, int32_t height) {
  xcb_connection_t* c = connection();
  if (!c || !window) return;
  // X refuses a size of 0, and a negative one would wrap to a huge unsigned number.
  const uint32_t size[] = {uint32_t(std::max(width, 1)), uint32_t(std::max(height, 1))};
  xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  xcb_flush(c);
}

void x_activate_from_taskbar_(uint32_t window) {
  xcb_connection_t* c = connection();
  if (!c || !window) return;
  xcb_client_message_event_t ev{};
  ev.response_type = XCB_CLIENT_MESSAGE;
  ev.format = 32;
  ev.window = window;
  ev.type = atom("_NET_ACTIVE_WINDOW");
  ev.data.data32[0] = 2;  // from a pager or taskbar, which a manager always obeys
  ev.data.data32[1] = XCB_CURRENT_TIME;
  // The manager listens on the root window, so the event goes there, while ev.window names the
  // window to activate.
  xcb_send_event(c, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
}

uint32_t x_pid_of_(uint32_t window) {
  const std::vector<uint32_t> v = values(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
  return v.empty() ? 0 : v[0];
}
