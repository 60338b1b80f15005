// Photographs of windows for interface tests: from the screen on an X server (what a user
// sees), else the window's own rendering; and PNG files of them in the test folder.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/gdi/surface.h"
#include "platform/services/picture_file.h"
#include "platform/services/screen.h"
#include "platform/window/event_loop.h"
#include "platform/window/window.h"
#include "support/wait_for.h"

// On the X server the photo is taken once two looks in a row agree: the platform presents a
// painting when it gets round to it, and a compositing manager fades a new window in.
inline bool photograph_(window_& w, surface_& out) {
  do_events_();
  if (platform_name_() != "xcb") return w.grab_(out);
  surface_ last;
  const int64_t until = monotonic_ms_() + window_system_patience_ms_;
  for (bool first = true;; first = false) {
    wait_events_(30);
    if (!capture_screen_(w.client_rect_(), out)) return false;
    const size_t n = size_t(out.width_()) * size_t(out.height_());
    const bool same = !first && last.width_() == out.width_() && last.height_() == out.height_() &&
                      std::equal(out.pixels_(), out.pixels_() + n, last.pixels_());
    if (same) return true;
    if (monotonic_ms_() > until) return false;  // a screen that never settles gives no photo
    last = out;
  }
}

// The client area of a window as the program painted it, whatever the screen shows.
inline bool painted_client_(window_& w, surface_& out) {
  surface_ painted;
  if (!w.grab_(painted)) return false;
  const pixel_rect_ frame = w.frame_insets_();
  const int32_t width = w.client_width_(), height = w.client_height_();
  if (width + frame.left > painted.width_() || height + frame.top > painted.height_()) return false;
  out = surface_(width, height);
  for (int32_t y = 0; y < height; ++y) std::copy_n(painted.row_(y + frame.top) + frame.left, width, out.row_(y));
  return true;
}

// A window, or a part of its client area, photographed once the screen shows what it painted
// there, wherever none of the program's other windows lies over it: a compositing manager shows
// a new window only after its first frame, fading it in, and on a busy machine it presents a
// repaint late; a painting the screen has not shown within the wait gives no photo. A part is
// given in client coordinates; the photo holds what of it shows inside the client area and, for a
// child window, inside its parents.
inline bool photograph_shown_(window_& w, surface_& out, const pixel_rect_& part = {}) {
  do_events_();
  if (platform_name_() != "xcb" && part.empty_()) return w.grab_(out);
  const pixel_rect_ client = w.client_rect_();
  pixel_rect_ on_screen = client;
  if (!part.empty_())
    on_screen = intersect_rects_(
        client, {client.left + part.left, client.top + part.top, client.left + part.right, client.top + part.bottom});
  // A child window shows only inside its parents.
  for (const window_* p = w.parent_(); p; p = p->parent_()) on_screen = intersect_rects_(on_screen, p->client_rect_());
  if (on_screen.empty_()) return false;
  const pixel_rect_ frame = w.frame_insets_();  // the window's own painting holds its frame
  const int32_t dx = frame.left + on_screen.left - client.left, dy = frame.top + on_screen.top - client.top;
  surface_ painted;
  if (platform_name_() != "xcb") {
    if (!w.grab_(painted) || on_screen.width_() + dx > painted.width_() || on_screen.height_() + dy > painted.height_())
      return false;
    out = surface_(on_screen.right - on_screen.left, on_screen.bottom - on_screen.top);
    for (int32_t y = 0; y < out.height_(); ++y) std::copy_n(painted.row_(y + dy) + dx, out.width_(), out.row_(y));
    return true;
  }
  // Another of the program's windows over w (a floating toolbar, a tip) shows itself there.
  const auto covered = [&](int32_t x, int32_t y) {
    for (const window_* at = window_at_(on_screen.left + x, on_screen.top + y); at; at = at->parent_())
      if (at == &w) return false;
    return true;
  };
  // Whether s shows what w painted wherever none of those lies over it.
  const auto shows_painted = [&](const surface_& s) {
    if (!w.grab_(painted) || s.width_() + dx > painted.width_() || s.height_() + dy > painted.height_()) return false;
    for (int32_t y = 0; y < s.height_(); ++y) {
      const uint32_t* shown = s.row_(y);
      const uint32_t* own = painted.row_(y + dy) + dx;
      for (int32_t x = 0; x < s.width_(); ++x)
        if (((shown[x] ^ own[x]) & 0xFFFFFFu) != 0 && !covered(x, y)) return false;
    }
    return true;
  };
  if (wait_for_([&] { return capture_screen_(on_screen, out) && shows_painted(out); })) return true;
  // The screen never came to show it: the photo fails, whatever the X server's window holds (a
  // repaint the screen never shows is what the user sees). The message says which side is behind.
  surface_ held;
  const bool holds = capture_window_pixels_(w, on_screen, held) && shows_painted(held);
  std::printf("photo: the screen does not show what the window painted; the X server's window %s\n",
              holds ? "holds it (the manager never presented it)" : "holds something else");
  return false;
}

// A PNG file of a surface at a full path, and one in the test folder.
inline void save_png_at_(const surface_& s, const std::string& path) {
  picture_image_rec_ im;
  im.width = s.width_();
  im.height = s.height_();
  for (int32_t y = 0; y < im.height; ++y)
    for (int32_t x = 0; x < im.width; ++x) im.argb.push_back(0xFF000000u | s.argb_(x, y));
  EXPECT_TRUE(save_png_file_(path, im)) << path;
}
inline void save_png_(const surface_& s, const std::string& name) { save_png_at_(s, ::testing::TempDir() + name); }
