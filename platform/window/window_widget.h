// The Qt side of a window: one QWidget per window. Private to platform/.
#pragma once
#include <QWidget>

#include <map>

#include "platform/window/window.h"

class QEventLoop;
class QTimer;

class window_widget_ : public QWidget {
 public:
  window_widget_(window_* win, QWidget* parent, Qt::WindowFlags flags);
  ~window_widget_() override;

  window_* win() const { return win_; }
  void detach() { win_ = nullptr; }
  QEventLoop* modal_loop = nullptr;
  uint64_t z_stamp = 0;  // larger is nearer the top among top-level windows

  // Where the program put this frameless top-level window. A window manager that frames it may
  // report a stale place (its frame's first one) and never correct it; the wanted place is asked
  // for again a few times until the platform reports it.
  void hold_place(QPoint at);
  // Likewise its size: a busy manager may apply and report a size the program gave it before
  // after the last one (or in its place).
  void hold_size(QSize size);
  void release_place() { place_corrections_ = size_corrections_ = 0; }
  // Brings a top-level window's idea of its place and size in line with where the X server
  // shows it, a few times while the window manager settles (after a show, a held place's
  // correction, a maximize).
  void follow_true_place();
  void changeEvent(QEvent* e) override;
  void take_window_place();
  // Tells the window manager, before it maps the window, whose window this is and what kind.
  void tell_manager_role();

  // A move the user starts with a press (on a caption) is handed to the window manager only once
  // the pointer moves with the button still held: a manager that took over a press already
  // released would move the window with the pointer until the next click. False when no left
  // press is in progress (the move starts at once then, as from a menu).
  static bool arm_system_move(window_handle_ h);
  static void disarm_system_move();

  // Delivers a mouse event as the window's own (capture and frame routing included).
  void deliver_mouse(mouse_type_ type, QPointF local, QPointF global, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers mods, int wheel);

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  bool dispatch_event(QEvent* e);
  void mouse_from(QMouseEvent* e, mouse_type_ type);
  // The pointer has gone from the frame band: the owner hears of it once.
  void leave_frame_band_();
  // While the band is hovered the pointer is looked at now and then: a leave the window system
  // never delivers would otherwise keep a caption button lit until the pointer came back.
  void watch_frame_band_();
  void check_frame_band_();
  // Presents a top-level window's surfaces again a while after its size last changed.
  void present_after_resize();
  // A size the window system reports for a frameless top-level window that is not the one held
  // is asked for again, a few times.
  void correct_size();
  // Whether a point of the widget lies outside its client area (in the band when inside the widget).
  bool in_frame_band_(int32_t x, int32_t y) const;
  // A wheel turn the window under the pointer did not take goes on up its parents.
  static void pass_wheel_on_(window_handle_ from, mouse_event_ m);
  // Puts the visible tool windows a top-level window owns back over it.
  static void raise_owned_tool_windows(QWidget* top);
  window_* win_;
  QPoint placed_at_;
  int place_corrections_ = 0;
  QSize sized_to_;
  int size_corrections_ = 0;
  bool on_frame_band_ = false;  // the last mouse event went to on_frame_mouse
  QTimer* band_watch_ = nullptr;
  QTimer* present_again_ = nullptr;
  int presents_due_ = 0;
};

// The window that a widget belongs to (the nearest window widget up the chain), or null. A
// window the platform shows on its own (a message box, a file dialog, a menu) belongs to none of
// ours, though its parent may be one of them.
window_widget_* window_widget_of_(QObject* o);
// Whether a widget lies in such a window of the platform's own.
bool in_platform_window_(QObject* o);
// The innermost window of the platform's own standing on the screen (its open menu, else its
// modal box or dialog), or null.
QWidget* platform_window_up_();
uint64_t next_z_stamp_();
// Tells the activation listeners that a top-level window was activated or deactivated.
void notify_activation_listeners_();
// Whether any window's event handler is on the stack (deleting a widget must then wait).
bool window_handlers_running_();
// Whether an activation or focus handler is on the stack: the platform is then part-way through
// changing the active window, and a top-level window must not lose its native window.
bool focus_handlers_running_();
// The mod_* bits of a Qt modifier set, with AltGr from the key state.
int32_t shift_bits_of_(Qt::KeyboardModifiers mods);
// Makes sure the application's input filter (key hook, key states) is installed.
void attach_input_filter_();
// Draws the caret over a window's presented image when it is in its visible phase.
void paint_caret_over_(window_* win, class QPainter& p, QPoint client_origin);
// A capture of the window with this handle has gone: the window now under the pointer is told
// where the pointer is, at the next turn of the event loop.
void pointer_after_capture_(window_handle_ held);
// Records the pointer position of injected input, for cursor_pos_.
void note_injected_pointer_(pixel_point_ p, bool delivering);
// The buttons that synthetic input (inject.h) holds down; Qt's own state knows nothing of them.
Qt::MouseButtons injected_buttons_();
// Converts a Qt key event into our record (key code by US position, shift bits, character).
key_event_ key_event_of_(const class QKeyEvent* e, key_type_ type);
