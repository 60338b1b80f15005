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
}  // namespace

desktop_choice_ choose_desktop_platform_(const char* qpa_platform, const char* display, const char* wayland_display) {
  if (given(qpa_platform)) return {};  // chosen by the user or a test
  if (given(display)) return {"xcb", ""};
  if (given(wayland_display))
    return {"", "this Wayland session offers no X11 display (XWayland); the program needs one to run"};
  return {"", "no display found (DISPLAY is not set); the program needs an X11 desktop to run"};
}

bool x_display_answers_(const char* display) {
  xcb_connection_t* c = xcb_connect(display, nullptr);
  const bool ok = c && xcb_connection_has_error(c) == 0;
  if (c) xcb_disconnect(c);
  return ok;
}

std::string prepare_desktop_platform_() {
  const char* qpa = std::getenv("QT_QPA_PLATFORM");
  const desktop_choice_ c = choose_desktop_platform_(qpa, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!c.error.empty()) return c.error;
  // Qt ends the process when the X server it was pointed at does not answer; say why instead.
  const std::string platform = c.platform.empty() ? std::string(qpa) : c.platform;
  if (platform == "xcb" && !x_display_answers_(std::getenv("DISPLAY"))) {
    const char* d = std::getenv("DISPLAY");
    return std::string("no display found (no X server answers at DISPLAY=") + (d ? d : "") +
           "); the program needs an X11 desktop to run";
  }
  if (!c.platform.empty()) setenv("QT_QPA_PLATFORM", c.platform.c_str(), 1);
  return {};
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
