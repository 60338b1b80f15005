// The windowing platform for the session the program starts in, and whether its display answers.
#include "platform/window/desktop_platform.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include "platform/window/x11.h"

namespace {
bool given(const char* v) { return v && *v; }

// The connection that found the display answering, kept until the application has its own. A
// server with no other client resets once its last one leaves and takes no connection meanwhile:
// let go at once, the application's own connection, made right after, could find no server.
xcb_connection_t* display_probe = nullptr;
}  // namespace

desktop_choice_ choose_desktop_platform_(const char* qpa_platform, const char* display, const char* wayland_display) {
  if (given(qpa_platform)) return {};  // chosen by the user or a test
  if (given(display)) return {"xcb", ""};
  if (given(wayland_display))
    return {"", "this Wayland session offers no X11 display (XWayland); the program needs one to run"};
  return {"", "no display found (DISPLAY is not set); the program needs an X11 desktop to run"};
}

std::string prepare_desktop_platform_() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  const desktop_choice_ c = choose_desktop_platform_(qpa, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!c.error.empty()) return c.error;
  // Qt ends the process when the X server it was pointed at does not answer; say why instead.
  const std::string platform = c.platform.empty() ? std::string(qpa) : c.platform;
  if (platform == "xcb") {
    release_display_probe_();
    display_probe = xcb_connect(std::getenv("DISPLAY"), nullptr);
    if (!display_probe || xcb_connection_has_error(display_probe) != 0) {
      release_display_probe_();
      const char* d = std::getenv("DISPLAY");
      return std::string("no display found (no X server answers at DISPLAY=") + (d ? d : "") +
             "); the program needs an X11 desktop to run";
    }
  }
  if (!c.platform.empty()) setenv("QT_QPA_PLATFORM", c.platform.c_str(), 1);
  return {};
}

void release_display_probe_() {
  if (display_probe) xcb_disconnect(display_probe);
  display_probe = nullptr;
}

namespace {
QtMessageHandler platform_messages = nullptr;

// The platform warns before it ends the process over a broken connection, whichever way it found
// the break: the warning is the last moment the process is still whole.
void watch_platform_messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg && qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")) {
    xcb_connection_t* c = x_connection_();
    if (c && xcb_connection_has_error(c)) {
      const char* d = std::getenv("DISPLAY");
      std::fprintf(stderr, "%s: the display went away (the X server at DISPLAY=%s ended); the program ends\n",
                   qPrintable(QCoreApplication::applicationName()), d ? d : "");
      std::fflush(stderr);
      std::_Exit(2);
    }
  }
  if (platform_messages) platform_messages(type, context, text);
}
}  // namespace

void end_process_when_display_goes_() {
  static const bool installed = [] {
    platform_messages = qInstallMessageHandler(watch_platform_messages);
    return true;
  }();
  (void)installed;
}
