// Photographs of windows for interface tests: from the screen on an X server (what a user
// sees), else the window's own rendering; and PNG files of them in the test folder.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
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
    if (same || monotonic_ms_() > until) return true;
    last = out;
  }
}

// A window just opened, photographed once the screen shows what it painted: a compositing
// manager shows a new window only after its first frame, fading it in. One that stays covered
// is photographed as it shows after the wait.
inline bool photograph_shown_(window_& w, surface_& out) {
  do_events_();
  if (platform_name_() != "xcb") return w.grab_(out);
  surface_ painted;
  const pixel_rect_ frame = w.frame_insets_();  // the window's own painting holds its frame
  const auto shows_painted = [&] {
    if (!capture_screen_(w.client_rect_(), out) || !w.grab_(painted)) return false;
    if (out.width_() + frame.left > painted.width_() || out.height_() + frame.top > painted.height_()) return false;
    for (int32_t y = 0; y < out.height_(); ++y)
      if (!std::equal(out.row_(y), out.row_(y) + out.width_(), painted.row_(y + frame.top) + frame.left,
                      [](uint32_t p, uint32_t q) { return ((p ^ q) & 0xFFFFFFu) == 0; }))
        return false;
    return true;
  };
  if (!wait_for_(shows_painted)) return capture_screen_(w.client_rect_(), out);
  return true;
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
