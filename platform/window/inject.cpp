// Synthetic input, delivered through Qt like the user's so that filters and routing apply.
#include "platform/window/inject.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <dlfcn.h>

#include <string_view>

#include "platform/input/key_codes.h"
#include "platform/input/key_map.h"
#include "platform/input/keyboard.h"
#include "platform/window/window.h"
#include "platform/window/window_widget.h"

namespace {

Qt::MouseButtons held;
QWidget* key_receiver();
quint64 stamp = 0;  // distinct time stamps tell separate synthetic events apart

Qt::MouseButton qt_button(int32_t b) {
  return b == button_left_     ? Qt::LeftButton
         : b == button_right_  ? Qt::RightButton
         : b == button_middle_ ? Qt::MiddleButton
                               : Qt::NoButton;
}

Qt::KeyboardModifiers qt_mods(int32_t shift) {
  Qt::KeyboardModifiers m;
  if (shift & mod_shift_) m |= Qt::ShiftModifier;
  if (shift & mod_ctrl_) m |= Qt::ControlModifier;
  if (shift & mod_alt_) m |= Qt::AltModifier;
  if (shift & mod_altgr_) m |= Qt::GroupSwitchModifier;
  return m;
}

// While a modal window is up, only it and the windows it owns take input.
bool blocked_by_modal(QWidget* w) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p == modal) return false;
  return true;
}

// A press, release or move on a window the platform shows on its own (a message box, a file
// dialog), which stands over the program's windows while it is up: to its deepest widget under
// the point, as the platform's own pointer would.
bool mouse_to_platform_window(QWidget* top, mouse_type_ type, QPointF global, Qt::MouseButton b,
                              Qt::KeyboardModifiers mods) {
  if (type == mouse_type_::wheel || type == mouse_type_::leave) return false;
  QWidget* w = top->childAt(top->mapFromGlobal(global.toPoint()));
  if (!w) w = top;
  if (!w->isEnabled()) return false;
  const QEvent::Type qt_type = type == mouse_type_::down           ? QEvent::MouseButtonPress
                               : type == mouse_type_::up           ? QEvent::MouseButtonRelease
                               : type == mouse_type_::double_click ? QEvent::MouseButtonDblClick
                                                                   : QEvent::MouseMove;
  QMouseEvent ev(qt_type, w->mapFromGlobal(global), global, type == mouse_type_::move ? Qt::NoButton : b, held, mods);
  ev.setTimestamp(++stamp);
  QCoreApplication::sendEvent(w, &ev);
  return true;
}

}  // namespace

Qt::MouseButtons injected_buttons_() { return held; }

void park_pointer_(int32_t sx, int32_t sy) {
  QCursor::setPos(sx, sy);
  QCoreApplication::processEvents();
  inject_mouse_(mouse_type_::move, sx, sy);
}

bool inject_mouse_at_(window_& win, mouse_type_ type, int32_t x, int32_t y, int32_t button, int32_t shift,
                      int32_t wheel) {
  const pixel_point_ s = win.client_to_screen_({x, y});
  return inject_mouse_(type, s.x, s.y, button, shift, wheel);
}

bool inject_mouse_(mouse_type_ type, int32_t sx, int32_t sy, int32_t button, int32_t shift, int32_t wheel) {
  note_injected_pointer_({sx, sy}, false);
  // The hand holds or lets go of the button wherever the event lands, on a window or not.
  const Qt::MouseButton b = qt_button(button);
  if (type == mouse_type_::down || type == mouse_type_::double_click) held |= b;
  if (type == mouse_type_::up) held &= ~b;
  window_* target = capture_window_();
  if (!target) {
    QWidget* up = platform_window_up_();
    // Its client area: the manager's frame round it takes no clicks of ours, and while the
    // manager frames a new window the platform's frame size is not yet to be trusted.
    if (up && up->geometry().contains(sx, sy)) {
      return mouse_to_platform_window(up, type, QPointF(sx, sy), b, qt_mods(shift));
    }
    target = window_at_(sx, sy);
  }
  if (!target || !target->widget_()) return false;
  window_widget_* w = target->widget_();
  if (blocked_by_modal(w) || !w->isEnabled()) return false;
  const QPointF global(sx, sy);
  const QPointF local = w->mapFromGlobal(global);
  if (type == mouse_type_::wheel) {
    QWheelEvent ev(local, global, QPoint(), QPoint(0, wheel), held, qt_mods(shift), Qt::NoScrollPhase, false);
    ev.setTimestamp(++stamp);
    note_injected_pointer_({sx, sy}, true);
    QCoreApplication::sendEvent(w, &ev);
    note_injected_pointer_({sx, sy}, false);
    return true;
  }
  if (type == mouse_type_::leave) {
    QEvent ev(QEvent::Leave);
    QCoreApplication::sendEvent(w, &ev);
    return true;
  }
  const QEvent::Type qt_type = type == mouse_type_::down           ? QEvent::MouseButtonPress
                               : type == mouse_type_::up           ? QEvent::MouseButtonRelease
                               : type == mouse_type_::double_click ? QEvent::MouseButtonDblClick
                                                                   : QEvent::MouseMove;
  QMouseEvent ev(qt_type, local, global, type == mouse_type_::move ? Qt::NoButton : b, held, qt_mods(shift));
  ev.setTimestamp(++stamp);
  note_injected_pointer_({sx, sy}, true);
  QCoreApplication::sendEvent(w, &ev);
  note_injected_pointer_({sx, sy}, false);
  return true;
}

bool inject_key_(key_type_ type, int32_t key_code, int32_t shift, uint32_t ch, bool repeat) {
  // A window the platform shows on its own (a file dialog's name field) takes keys as it is.
  QWidget* receiver = key_receiver();
  if (!receiver || blocked_by_modal(receiver)) return false;
  if (type == key_type_::character) type = key_type_::down;
  if (ch == 0 && type == key_type_::down) ch = us_character_of_(key_code, shift, caps_lock_on_());
  QString text;
  if (ch != 0 && type == key_type_::down) text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1);
  QKeyEvent ev(type == key_type_::down ? QEvent::KeyPress : QEvent::KeyRelease, qt_key_of_code_(key_code),
               qt_mods(shift), 0, static_cast<quint32>(key_code), 0, text, repeat);
  ev.setTimestamp(++stamp);
  set_injected_key_(&ev, key_code);
  QCoreApplication::sendEvent(receiver, &ev);
  set_injected_key_(nullptr, 0);
  return true;
}

namespace {

// The widget that keys and committed text go to: the focused field of a window the platform
// shows on its own, else the program's focused (or active) window.
QWidget* key_receiver() {
  QWidget* receiver = QApplication::focusWidget();
  if (receiver && in_platform_window_(receiver)) return receiver;
  window_* target = focused_window_();
  if (!target) target = active_window_();
  if (!receiver || (target && window_widget_of_(receiver) != target->widget_()))
    receiver = target ? target->widget_() : nullptr;
  return receiver;
}

}  // namespace

bool inject_committed_text_(const char* utf8) {
  QWidget* receiver = key_receiver();
  if (!receiver || blocked_by_modal(receiver)) return false;
  QInputMethodEvent ev;
  ev.setCommitString(QString::fromUtf8(utf8));
  QCoreApplication::sendEvent(receiver, &ev);
  return true;
}

namespace {

// A function of the X server's test extension (or of Xlib) and the display Qt talks through, or
// nulls. The extension's library is loaded only by the tests that send real input.
template <typename fn>
fn x_test_function(const char* name, Display*& display) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  display = x11 ? x11->display() : nullptr;
  static void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
  static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  void* from = std::string_view(name).substr(0, 5) == "XTest" ? xtst : xlib;
  return display && from ? reinterpret_cast<fn>(dlsym(from, name)) : nullptr;
}

bool x_flush(Display* display) {
  Display* d = nullptr;
  auto flush = x_test_function<int (*)(Display*)>("XFlush", d);
  return flush && flush(display);
}

}  // namespace

bool inject_x_key_(uint32_t x11_keycode, bool down) {
  Display* d = nullptr;
  auto fake = x_test_function<int (*)(Display*, unsigned int, int, unsigned long)>("XTestFakeKeyEvent", d);
  return fake && fake(d, x11_keycode, down ? 1 : 0, 0) && x_flush(d);
}

bool inject_x_pointer_(mouse_type_ type, int32_t screen_x, int32_t screen_y, int32_t button) {
  Display* d = nullptr;
  auto motion = x_test_function<int (*)(Display*, int, int, int, unsigned long)>("XTestFakeMotionEvent", d);
  auto press = x_test_function<int (*)(Display*, unsigned int, int, unsigned long)>("XTestFakeButtonEvent", d);
  if (!motion || !press || !motion(d, -1, screen_x, screen_y, 0)) return false;
  const unsigned int x_button = button == button_left_     ? 1
                                : button == button_middle_ ? 2
                                : button == button_right_  ? 3
                                                           : 0;
  if ((type == mouse_type_::down || type == mouse_type_::up) &&
      (!x_button || !press(d, x_button, type == mouse_type_::down, 0)))
    return false;
  return x_flush(d);
}
