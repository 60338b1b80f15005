// Which windowing platform the program runs on. The window layer needs global window
// positions, pointer grabs and screen captures that Wayland does not give its clients, so a
// Wayland session runs the program through XWayland; with no display at all it does not run.
#pragma once
#include <string>

struct desktop_choice_ {
  std::string platform;  // the platform to ask for; empty: keep what the environment says
  std::string error;     // why the program cannot run here; empty when it can
};

// The choice for the given environment values (null when a variable is unset).
desktop_choice_ choose_desktop_platform_(const char* qpa_platform, const char* display, const char* wayland_display);
// Applies the choice to this process's environment before the application exists; returns the
// error text, empty when the program can run (an X display must also answer). The connection
// that asked the display is kept until release_display_probe_(), once the application has its
// own, so that a server with no other client does not reset in between.
std::string prepare_desktop_platform_();
void release_display_probe_();
// Once the application runs on an X server, the server ending (or closing the connection) ends
// the process at once, with a message on stderr and status 2: the platform would otherwise end it
// through the exit handlers while windows, worker threads and a save are part-way through their
// work, and crash there. A save in progress leaves the file it replaces as it was.
void end_process_when_display_goes_();
