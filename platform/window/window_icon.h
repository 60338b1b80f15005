// The icon the window system holds for a top-level window, as taskbars and Alt+Tab read it.
#pragma once
#include <cstdint>
#include <vector>

class window_;

struct icon_size_rec_ {
  int32_t width = 0, height = 0;
  bool operator==(const icon_size_rec_&) const = default;
};

// The pictures of the window's _NET_WM_ICON property on the X server, by size, in stored order;
// empty when the window has none, is not shown yet, or the program does not run on X11.
std::vector<icon_size_rec_> window_icon_sizes_(const window_& w);

// Gives the application the program's icon, drawn at build time at every size desktops ask for
// (icons/program/arvex-<size>.png beside the program): it is the icon of every top-level window,
// the main window, dialogs, message boxes and the platform's own dialogs, in taskbars and
// Alt+Tab. The decoded pictures come from the picture cache when it holds them. Once a process.
void give_program_icon_();
