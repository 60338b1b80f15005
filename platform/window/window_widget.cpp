// The widget behind each window: presentation of its surfaces and routing of its input.
#include "platform/window/window_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gdi/qt_bridge.h"
#include "platform/input/caret.h"
#include "platform/input/cursor.h"
#include "platform/input/key_codes.h"
#include "platform/input/keyboard.h"
#include "platform/window/event_loop.h"
#include "platform/window/out_of_memory.h"
#include "platform/window/pass_on.h"
#include "platform/window/tab_chain.h"
#include "platform/window/x11.h"

namespace {

QPoint widget_client_origin(const window_* w) {
  const pixel_rect_ in = w->frame_insets_();
  return QPoint(in.left, in.top);
}

int dispatch_depth = 0;  // window handlers on the stack, of any window
int focus_depth = 0;     // activation and focus handlers on the stack, of any window

// Counts an activation or focus handler while it runs.
struct focus_dispatch {
  focus_dispatch() { ++focus_depth; }
  ~focus_dispatch() { --focus_depth; }
  focus_dispatch(const focus_dispatch&) = delete;
  focus_dispatch& operator=(const focus_dispatch&) = delete;
};

}  // namespace

namespace {
window_handle_ armed_move = 0;        // the window whose move waits for the pointer to move
QPointF press_at;                     // where the last left press was
constexpr double move_threshold = 4;  // pixels the pointer goes before a move starts
window_handle_ pressed_in = 0;        // the window the buttons now held were pressed in
QPointF pointer_seen;                 // where the last mouse event of any window happened

// The window a press acts in is the one under the pointer at the press, whichever window the
// event arrived at: the X server sends a press to the window that held the pointer grab when the
// press was made, and the grab may have gone since (the drawing view lets its hover capture go
// when it sees the pointer reach a floating tool window, after a quick press is on its way). The
// moves with the button held and the release follow the press; a press made while another button
// is held stays with the first. Null: the event stays where it arrived.
window_* press_window(window_* arrived_at, mouse_type_ type, QPointF global, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  if (type == mouse_type_::down || type == mouse_type_::double_click) {
    if (buttons & ~button && pressed_in) return find_window_(pressed_in);
    window_* under =
        window_at_(static_cast<int32_t>(std::floor(global.x())), static_cast<int32_t>(std::floor(global.y())));
    if (!under || !under->widget_() || !under->enabled_() || input_blocked_(*under)) under = arrived_at;
    pressed_in = under->handle_();
    return under;
  }
  window_* held = find_window_(pressed_in);
  const bool follows = type == mouse_type_::up || (type == mouse_type_::move && buttons);
  if ((type == mouse_type_::up && !(buttons & ~button)) || (type == mouse_type_::move && !buttons)) pressed_in = 0;
  return follows ? held : nullptr;
}
}  // namespace

bool window_handlers_running_() { return dispatch_depth > 0; }
bool focus_handlers_running_() { return focus_depth > 0; }

uint64_t next_z_stamp_() {
  static uint64_t stamp = 0;
  return ++stamp;
}

window_widget_::window_widget_(window_* win, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), win_(win) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

window_widget_::~window_widget_() {
  if (modal_loop) modal_loop->quit();
  if (win_) win_->widget_gone_();
}

window_widget_* window_widget_of_(QObject* o) {
  for (QObject* p = o; p; p = p->parent()) {
    if (auto* w = dynamic_cast<window_widget_*>(p)) return w;
    // A box or dialog of the platform's own has one of ours as its parent, but is none of ours:
    // its keys, activation and modality are not that window's.
    if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) return nullptr;
  }
  return nullptr;
}

bool in_platform_window_(QObject* o) {
  for (QObject* p = o; p; p = p->parent()) {
    if (dynamic_cast<window_widget_*>(p)) return false;
    if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) return true;
  }
  return false;
}

QWidget* platform_window_up_() {
  for (QWidget* w : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
    if (w && w->isVisible() && !dynamic_cast<window_widget_*>(w)) return w;
  return nullptr;
}

bool window_widget_::event(QEvent* e) {
  ++dispatch_depth;
  bool handled = true, done = false;
  // The program's handlers are guarded where they are called, inside Qt's handling of the event;
  // this is the last stand for what Qt itself could not allocate meanwhile.
  run_guarded_([&] {
    handled = dispatch_event(e);
    done = true;
  });
  // An event whose handling ran out of memory counts as taken: handed on to the parent, a press
  // would act a second time on what was just put back.
  if (!done) e->accept();
  --dispatch_depth;
  return handled;
}

bool window_widget_::dispatch_event(QEvent* e) {
  bool handled = false;
  // clang-format off
  switch (e->type()) {
    case QEvent::Show:
      // A manager maps the window where it likes unless the program's place is held.
      if (isWindow() && testAttribute(Qt::WA_Moved)) hold_place(pos());
      if (isWindow() && testAttribute(Qt::WA_Resized)) hold_size(size());
      if (isWindow()) tell_manager_role();
      handled = QWidget::event(e);
      follow_true_place();
      break;
    case QEvent::KeyPress:
      // Tab and Shift+Tab reach our own tab order (keyPressEvent), never Qt's focus chain.
      keyPressEvent(static_cast<QKeyEvent*>(e));
      handled = true;
      break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (e->type() == QEvent::WindowActivate) z_stamp = next_z_stamp_();
      // Another window came up over the press (a question, a dialog): the press moves nothing.
      if (e->type() == QEvent::WindowDeactivate && win_ && armed_move == win_->handle_()) armed_move = 0;
      if (win_ && win_->on_activate && isWindow()) {
        run_guarded_([&] {
          focus_dispatch running;
          win_->on_activate(e->type() == QEvent::WindowActivate);
        });
      }
      handled = QWidget::event(e);
      // A manager that raises the window it activates (a new window, one brought back) may raise
      // it over its own tool windows: they are put back over it.
      if (e->type() == QEvent::WindowActivate && isWindow()) raise_owned_tool_windows(this);
      if (isWindow()) run_guarded_(notify_activation_listeners_);
      break;
    default:
      handled = QWidget::event(e);
  }
  // clang-format on
  return handled;
}

void window_widget_::paintEvent(QPaintEvent*) {
  run_guarded_([&] {
    if (!win_) return;
    QPainter p(this);
    if (win_->per_pixel_alpha_()) p.setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint origin = widget_client_origin(win_);
    const bool framed = !origin.isNull() || win_->frame_insets_().right || win_->frame_insets_().bottom;
    if (win_->owner_paint_due_) {
      win_->owner_paint_due_ = false;
      const window_handle_ h = win_->handle_();
      if (framed && win_->on_frame_paint) win_->on_frame_paint();
      if (find_window_(h) && win_ && win_->on_paint) win_->on_paint();
      if (!win_) return;  // the owner destroyed the window while painting
      // What the handlers invalidated of this window is presented now; asking them again on the
      // next paint would let a painter that invalidates its own window repaint it forever.
      win_->owner_paint_due_ = false;
      for (std::function<void()>& task : std::exchange(win_->after_paint_, {})) post_task_(std::move(task));
    }
    if (framed) {
      QImage frame = qimage_view_of_(win_->window_surface_());
      if (!frame.isNull()) p.drawImage(0, 0, frame);
    }
    QImage client = qimage_view_of_(win_->client_surface_());
    if (!client.isNull()) p.drawImage(origin, client);
    paint_caret_over_(win_, p, origin);
  });
}

void window_widget_::resizeEvent(QResizeEvent* e) {
  run_guarded_([&] {
    if (win_) win_->sync_size_();
    if (e->spontaneous()) correct_size();
    if (isWindow() && (windowState() & Qt::WindowMaximized)) follow_true_place();
    if (isWindow() && isVisible()) present_after_resize();
  });
}

// A compositing manager that resizes a window (a restore from maximized) may show the window's
// new pixmap as the server first filled it, the old picture's corner, and take no notice of the
// paints that follow: the window holds its new picture and the screen shows the old one until
// the next paint. Once the resizing has stopped a while, the surfaces are presented again;
// nothing is painted anew.
void window_widget_::present_after_resize() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  if (!present_again_) {
    present_again_ = new QTimer(this);
    present_again_->setSingleShot(true);
    connect(present_again_, &QTimer::timeout, this, [this] {
      update();
      // A busy manager may still be settling at the first look.
      if (presents_due_ > 0 && --presents_due_ > 0) present_again_->start(1000);
    });
  }
  presents_due_ = 2;
  present_again_->start(300);
}

namespace {
// Tells a native window where it really stands and how large it is, as the manager should have:
// the X server is asked for the window's place and size, and when the platform's idea differs,
// the window is sent the synthetic configure notice a manager sends after changing a frame.
// With `only_as` given, only when the server's answer is that rectangle. True when sent.
bool send_true_place(WId id, QRect known, const QRect* only_as = nullptr) {
  xcb_connection_t* c = x_connection_();
  if (!c || id == 0) return false;
  const auto win = static_cast<xcb_window_t>(id);
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, win), nullptr);
  if (!g) return false;
  xcb_configure_notify_event_t ev{};
  ev.response_type = XCB_CONFIGURE_NOTIFY;
  ev.event = win;
  ev.window = win;
  ev.above_sibling = XCB_NONE;
  ev.width = g->width;
  ev.height = g->height;
  ev.border_width = g->border_width;
  const xcb_window_t root = g->root;
  std::free(g);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, win, root, 0, 0), nullptr);
  if (!t) return false;
  ev.x = t->dst_x;
  ev.y = t->dst_y;
  std::free(t);
  const QRect shown(ev.x, ev.y, ev.width, ev.height);
  if (shown == known || (only_as && shown != *only_as)) return false;
  xcb_send_event(c, 0, win, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&ev));
  xcb_flush(c);
  return true;
}
}  // namespace

// A window with an owner (a dialog, a floating tool window) belongs to it: the platform makes it
// transient for the owner, and it takes no taskbar or pager entry of its own, whichever manager
// runs (some list every transient window). Said before the window is mapped, when the manager
// reads it.
void window_widget_::tell_manager_role() {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !win_) return;
  const window_* owner = win_->owner_();
  QWidget* owner_top = owner && owner->widget_() ? owner->widget_()->window() : nullptr;
  if (!owner_top || owner_top == this || windowType() == Qt::ToolTip || windowType() == Qt::Popup) return;
  xcb_connection_t* c = x_connection_();
  const auto win = static_cast<xcb_window_t>(internalWinId());
  if (!c || !win) return;
  // The platform merges its own states into what the property holds when it maps the window.
  const xcb_atom_t state_atom = x_atom_("_NET_WM_STATE");
  std::vector<xcb_atom_t> states;
  if (xcb_get_property_reply_t* r =
          xcb_get_property_reply(c, xcb_get_property(c, 0, win, state_atom, XCB_ATOM_ATOM, 0, 64), nullptr)) {
    if (r->format == 32) {
      const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
      states.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
  }
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t a = x_atom_(name);
    if (std::find(states.begin(), states.end(), a) == states.end()) states.push_back(a);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state_atom, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(states.size()), states.data());
  xcb_flush(c);
}

// Maximized by the manager: the window's place and size are read back from the server whether or
// not a resize was reported.
void window_widget_::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isWindow() && (windowState() & Qt::WindowMaximized))
    run_guarded_([&] { follow_true_place(); });
}

void window_widget_::follow_true_place() {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !isWindow()) return;
  // Pop-ups and tips are placed by the program alone; no manager frames them.
  if (windowType() == Qt::Popup || windowType() == Qt::ToolTip) return;
  // A manager may move a window's frame and not tell the window: a maximizing one moves the frame
  // after resizing the window (seen once, it did not report the new size either); one that frames
  // a new window may report its place before it has placed the frame, and send nothing when the
  // program then asks for the place the frame already has. The platform keeps the old place,
  // and the pointer's positions and the children's screen places would be read against it. The
  // window learns its place and size from the X server, a few times while the manager settles.
  // Not maximized, only where the server shows the window as the program placed it: a place the
  // program asked for and the manager has not yet given is not taken back.
  QPointer<window_widget_> self(this);
  for (int delay : {0, 50, 250, 1000})
    QTimer::singleShot(delay, this, [self] {
      if (!self || !self->isVisible() || (self->windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))) return;
      const QRect placed = self->geometry();
      const bool maximized = self->windowState() & Qt::WindowMaximized;
      const bool sent =
          send_true_place(self->internalWinId(), self->windowHandle() ? self->windowHandle()->geometry() : placed,
                          maximized ? nullptr : &placed);
      // The notice sent brings the native window and the widget to the server's place together.
      if (maximized || !sent) self->take_window_place();
    });
}

// The widget takes the place its native window has (which the platform updates without always
// telling the widget).
void window_widget_::take_window_place() {
  QWindow* native = windowHandle();
  if (!native || native->geometry().topLeft() == geometry().topLeft()) return;
  QMoveEvent e(native->geometry().topLeft(), geometry().topLeft());
  QCoreApplication::sendEvent(native, &e);
}

void window_widget_::hold_place(QPoint at) {
  placed_at_ = at;
  place_corrections_ = isWindow() && (windowFlags() & Qt::FramelessWindowHint) ? 3 : 0;
}

void window_widget_::hold_size(QSize size) {
  sized_to_ = size;
  size_corrections_ = isWindow() && (windowFlags() & Qt::FramelessWindowHint) ? 3 : 0;
}

// The size the window system reports against the one held: the program's own resizes are
// reported at once and never contradict it, so only the system's own reports are weighed.
void window_widget_::correct_size() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) size_corrections_ = 0;
  if (size_corrections_ <= 0 || !isWindow() || !isVisible()) return;
  if (size() == sized_to_) {
    size_corrections_ = 0;  // confirmed: later sizes are the manager's or the user's own
    return;
  }
  --size_corrections_;
  QPointer<window_widget_> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self || self->windowState() != Qt::WindowNoState || self->size() == self->sized_to_) return;
        self->resize(self->sized_to_);
      },
      Qt::QueuedConnection);
}

void window_widget_::moveEvent(QMoveEvent*) {
  run_guarded_([&] {
    // A maximized or minimized window stands where its state puts it.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) place_corrections_ = 0;
    if (place_corrections_ > 0 && isWindow() && isVisible()) {
      if (pos() == placed_at_) {
        place_corrections_ = 0;  // confirmed: later moves are the manager's or the user's own
      } else {
        --place_corrections_;
        // Asked again, the manager answers with the frame's real place.
        QPointer<window_widget_> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
              if (!self || self->windowState() != Qt::WindowNoState) return;
              self->move(self->placed_at_);
              self->follow_true_place();  // the frame may stand there already: no report comes
            },
            Qt::QueuedConnection);
      }
    }
    if (win_ && win_->on_move) win_->on_move();
  });
}

// A window manager raises the window the user presses into, and may raise it over the floating
// tool windows it owns (toolbars, the tool panel); they are put back over it before the press is
// handled, so a window the handler opens still comes over them.
void window_widget_::raise_owned_tool_windows(QWidget* top) {
  if (!top || !top->isWindow()) return;
  for (QObject* o : top->children()) {
    auto* w = dynamic_cast<window_widget_*>(o);
    // Only the windows that take no activation: an owned window that does (a non-modal dialog)
    // is left where the user put it.
    if (!w || !w->isWindow() || !w->isVisible() || w->windowType() != Qt::Tool ||
        !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
      continue;
    w->z_stamp = next_z_stamp_();
    w->raise();
  }
}

bool window_widget_::arm_system_move(window_handle_ h) {
  // Qt's own button state: it follows the release wherever it lands (a menu, a dialog of the
  // platform's own), which the events our windows are given do not.
  if (!((QGuiApplication::mouseButtons() | injected_buttons_()) & Qt::LeftButton)) return false;
  armed_move = h;
  return true;
}

void window_widget_::disarm_system_move() { armed_move = 0; }

// While a window held the capture, every move went to it, and the window system tells the window
// now under the pointer nothing until the pointer moves again: a row the pointer rests on would
// show no hover, and a press there would find no row under it. It gets a move where the pointer
// was seen last (no buttons held: a press in progress keeps its own road).
void pointer_after_capture_(window_handle_ held) {
  QMetaObject::invokeMethod(
      qApp,
      [held] {
        if (capture_window_() || injected_buttons_() || QGuiApplication::mouseButtons()) return;
        const QPointF at = pointer_seen;
        window_* under = window_at_(static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y())));
        if (!under || under->handle_() == held || !under->widget_() || !under->enabled_() || input_blocked_(*under))
          return;
        window_widget_* w = under->widget_();
        run_guarded_([&] {
          w->deliver_mouse(mouse_type_::move, w->mapFromGlobal(at), at, Qt::NoButton, Qt::NoButton,
                           QGuiApplication::keyboardModifiers(), 0);
        });
      },
      Qt::QueuedConnection);
}

void window_widget_::deliver_mouse(mouse_type_ type, QPointF local, QPointF global, Qt::MouseButton button,
                                   Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int wheel) {
  if (type != mouse_type_::leave) pointer_seen = global;
  if (type == mouse_type_::down || type == mouse_type_::double_click) {
    if (button == Qt::LeftButton) press_at = global;
  }
  if (type == mouse_type_::up && button == Qt::LeftButton) armed_move = 0;  // released before it moved: a click
  if (type == mouse_type_::move && armed_move != 0) {
    window_* mover = find_window_(armed_move);
    if (!mover || !(buttons & Qt::LeftButton)) {
      armed_move = 0;
    } else if (std::abs(global.x() - press_at.x()) + std::abs(global.y() - press_at.y()) >= move_threshold) {
      armed_move = 0;
      if (mover->widget_() && mover->widget_()->windowHandle()) mover->widget_()->windowHandle()->startSystemMove();
      return;
    }
  }
  window_* target = win_;
  if (!target) return;
  // The capture takes every event, wherever it happened; else a press and what follows it go to
  // the window under the pointer at the press.
  window_* cap = capture_window_();
  window_* to = cap ? cap : press_window(target, type, global, button, buttons);
  if (to && to != target && to->widget_()) {
    to->widget_()->deliver_mouse(type, to->widget_()->mapFromGlobal(global), global, button, buttons, mods, wheel);
    return;
  }
  mouse_event_ m;
  m.type = type;
  auto bit = [](Qt::MouseButton b) {
    return b == Qt::LeftButton     ? button_left_
           : b == Qt::RightButton  ? button_right_
           : b == Qt::MiddleButton ? button_middle_
                                   : 0;
  };
  m.button = bit(button);
  m.buttons = (buttons & Qt::LeftButton ? button_left_ : 0) | (buttons & Qt::RightButton ? button_right_ : 0) |
              (buttons & Qt::MiddleButton ? button_middle_ : 0);
  m.screen_x = static_cast<int32_t>(std::floor(global.x()));
  m.screen_y = static_cast<int32_t>(std::floor(global.y()));
  m.shift = shift_bits_of_(mods);
  m.wheel = wheel;
  const int32_t lx = static_cast<int32_t>(std::floor(local.x()));
  const int32_t ly = static_cast<int32_t>(std::floor(local.y()));
  if (in_frame_band_(lx, ly) && !target->has_capture_() && type != mouse_type_::leave) {
    if (type == mouse_type_::down || type == mouse_type_::double_click) raise_owned_tool_windows(window());
    m.x = lx;
    m.y = ly;
    on_frame_band_ = true;
    watch_frame_band_();
    if (target->on_frame_mouse) target->on_frame_mouse(m);
    return;
  }
  const pixel_rect_ in = target->frame_insets_();
  if (type == mouse_type_::move) {
    const window_handle_ h = target->handle_();
    leave_frame_band_();
    if (find_window_(h) != target) return;
  }
  m.x = lx - in.left;
  m.y = ly - in.top;
  if (type == mouse_type_::down || type == mouse_type_::double_click) raise_owned_tool_windows(window());
  const window_handle_ h = target->handle_();
  if (target->on_mouse) target->on_mouse(m);
  if (type == mouse_type_::wheel) pass_wheel_on_(h, m);
}

void window_widget_::pass_wheel_on_(window_handle_ from, mouse_event_ m) {
  const window_* w = find_window_(from);
  if (!w || w->takes_wheel) return;
  window_* up = w->kind_() == window_kind_::child ? w->parent_() : nullptr;
  while (up && !up->takes_wheel && up->kind_() == window_kind_::child && up->parent_()) up = up->parent_();
  if (!up || !up->on_mouse) return;
  const pixel_point_ c = up->screen_to_client_({m.screen_x, m.screen_y});
  m.x = c.x;
  m.y = c.y;
  auto handler = up->on_mouse;  // the handler may replace itself
  handler(m);
}

bool pass_mouse_on_(const window_& from, const mouse_event_& m) {
  window_* to = window_at_(m.screen_x, m.screen_y);
  if (!to || to == &from || !to->widget_() || !to->enabled_()) return false;
  if (capture_window_() == &from) release_capture_();
  window_widget_* w = to->widget_();
  const auto qt_button = [](int32_t b) {
    return b == button_left_     ? Qt::LeftButton
           : b == button_right_  ? Qt::RightButton
           : b == button_middle_ ? Qt::MiddleButton
                                 : Qt::NoButton;
  };
  Qt::MouseButtons held;
  for (int32_t b : {button_left_, button_right_, button_middle_})
    if (m.buttons & b) held |= qt_button(b);
  Qt::KeyboardModifiers mods;
  if (m.shift & mod_shift_) mods |= Qt::ShiftModifier;
  if (m.shift & mod_ctrl_) mods |= Qt::ControlModifier;
  if (m.shift & mod_alt_) mods |= Qt::AltModifier;
  const QPointF global(m.screen_x, m.screen_y);
  w->deliver_mouse(m.type, w->mapFromGlobal(global), global, qt_button(m.button), held, mods, m.wheel);
  return true;
}

void window_widget_::mouse_from(QMouseEvent* e, mouse_type_ type) {
  e->accept();
  run_guarded_(
      [&] { deliver_mouse(type, e->position(), e->globalPosition(), e->button(), e->buttons(), e->modifiers(), 0); });
}

// A click may move the keys to a text field of the program's own, or away from one.
void window_widget_::mousePressEvent(QMouseEvent* e) {
  mouse_from(e, mouse_type_::down);
  recheck_text_input_();
}
void window_widget_::mouseReleaseEvent(QMouseEvent* e) {
  mouse_from(e, mouse_type_::up);
  recheck_text_input_();
}
void window_widget_::mouseDoubleClickEvent(QMouseEvent* e) { mouse_from(e, mouse_type_::double_click); }
void window_widget_::mouseMoveEvent(QMouseEvent* e) { mouse_from(e, mouse_type_::move); }
void window_widget_::wheelEvent(QWheelEvent* e) {
  e->accept();
  run_guarded_([&] {
    deliver_mouse(mouse_type_::wheel, e->position(), e->globalPosition(), Qt::NoButton, e->buttons(), e->modifiers(),
                  e->angleDelta().y());
  });
}
void window_widget_::leave_frame_band_() {
  if (!on_frame_band_) return;
  on_frame_band_ = false;
  if (!win_ || !win_->on_frame_mouse) return;
  mouse_event_ m;
  m.type = mouse_type_::leave;
  auto handler = win_->on_frame_mouse;  // the handler may replace itself
  handler(m);
}

bool window_widget_::in_frame_band_(int32_t x, int32_t y) const {
  if (!win_) return false;
  const pixel_rect_ in = win_->frame_insets_();
  return !(x >= in.left && y >= in.top && x < width() - in.right && y < height() - in.bottom);
}

// A leave may never reach the window: under X the crossing that a manager's pointer grab sends
// comes in a mode the toolkit passes over, and nothing follows when the pointer goes during the
// grab. The band is then left by the pointer's place; a tenth of a second is below what the eye
// minds for a hover look.
void window_widget_::watch_frame_band_() {
  if (!band_watch_) {
    band_watch_ = new QTimer(this);
    band_watch_->setInterval(100);
    connect(band_watch_, &QTimer::timeout, this, [this] { run_guarded_([&] { check_frame_band_(); }); });
  }
  if (!band_watch_->isActive()) band_watch_->start();
}

void window_widget_::check_frame_band_() {
  if (on_frame_band_ && win_ && win_->has_capture_()) return;
  if (on_frame_band_ && win_) {
    const pixel_point_ p = cursor_pos_();
    const QPoint local = mapFromGlobal(QPoint(p.x, p.y));
    if (window_at_(p.x, p.y) == win_ && in_frame_band_(local.x(), local.y())) return;
  }
  band_watch_->stop();
  leave_frame_band_();
}

// Entering a child window leaves its top-level window's frame band, which hears no leave of
// its own then (the child lies inside it).
void window_widget_::enterEvent(QEnterEvent*) {
  run_guarded_([&] {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
      if (auto* w = dynamic_cast<window_widget_*>(up)) w->leave_frame_band_();
  });
}

void window_widget_::leaveEvent(QEvent*) {
  run_guarded_([&] {
    if (on_frame_band_) {
      const window_handle_ h = win_ ? win_->handle_() : 0;
      leave_frame_band_();
      if (!h || !find_window_(h)) return;
    }
    if (win_ && win_->on_mouse && !win_->has_capture_()) {
      mouse_event_ m;
      m.type = mouse_type_::leave;
      win_->on_mouse(m);
    }
  });
}

void window_widget_::keyPressEvent(QKeyEvent* e) {
  run_guarded_([&] {
    e->accept();
    if (!win_) return;
    key_event_ k = key_event_of_(e, key_type_::down);
    // Tab and Shift+Tab step the focus where the top-level window has a tab order; the window
    // they leave does not see them then.
    const bool plain_tab = k.key_code == key_tab_ && !(k.shift & (mod_ctrl_ | mod_alt_));
    if (plain_tab && step_tab_focus_(*win_, (k.shift & mod_shift_) != 0)) return;
    if (!win_ || !win_->on_key) return;
    window_* w = win_;
    const window_handle_ h = w->handle_();
    w->on_key(k);
    // A typed character follows its key-down, unless the handler destroyed the window.
    if (k.ch != 0 && find_window_(h) == w && w->on_key) {
      k.type = key_type_::character;
      w->on_key(k);
    }
  });
  recheck_text_input_();  // the key may have moved the keys to or from a field (Tab, Esc, Enter)
}

void window_widget_::keyReleaseEvent(QKeyEvent* e) {
  run_guarded_([&] {
    e->accept();
    if (win_ && win_->on_key) win_->on_key(key_event_of_(e, key_type_::up));
  });
}

// What an input method commits (a composed or dead-key character, a word of an input method)
// comes one character at a time, as typed characters without a key.
void window_widget_::inputMethodEvent(QInputMethodEvent* e) {
  run_guarded_([&] {
    e->accept();
    if (!win_) return;
    const window_handle_ h = win_->handle_();
    if (!win_->takes_text_()) {
      const QList<uint> text = e->commitString().toUcs4();
      hook_typed_text_(h, std::u32string(text.begin(), text.end()),
                       shift_bits_of_(QGuiApplication::keyboardModifiers()));
      return;
    }
    for (const uint c : e->commitString().toUcs4()) {
      window_* w = find_window_(h);
      if (!w || w != win_ || !w->on_key) return;
      key_event_ k;
      k.type = key_type_::character;
      k.ch = c;
      k.text = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toStdString();
      k.shift = shift_bits_of_(QGuiApplication::keyboardModifiers());
      k.window = h;
      w->on_key(k);
    }
  });
}

QVariant window_widget_::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (win_ && !win_->takes_text_() && routes_text_(win_->handle_())) {
    // A field of the program's own: the input method's window goes where the keys' window is.
    if (query == Qt::ImEnabled) return true;
    if (query == Qt::ImCursorRectangle) return QRect(0, 0, 1, height());
  }
  if (!win_ || !win_->takes_text_()) return QWidget::inputMethodQuery(query);
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: {
      const pixel_rect_ in = win_->frame_insets_();
      const caret_box_ c = caret_place_();
      if (caret_window_() != win_) return QRect(in.left, in.top, 1, height() - in.top - in.bottom);
      return QRect(in.left + c.x, in.top + c.y, c.width, c.height);
    }
    default: return QWidget::inputMethodQuery(query);
  }
}

void window_widget_::focusInEvent(QFocusEvent*) {
  run_guarded_([&] {
    focus_dispatch running;
    if (win_ && win_->on_focus) win_->on_focus(true);
  });
}
void window_widget_::focusOutEvent(QFocusEvent*) {
  run_guarded_([&] {
    focus_dispatch running;
    if (win_ && win_->on_focus) win_->on_focus(false);
  });
}

void window_widget_::closeEvent(QCloseEvent* e) {
  run_guarded_([&] {
    if (win_ && win_->on_close && !win_->on_close()) {
      e->ignore();
      return;
    }
    e->accept();
  });
}

void window_widget_::hideEvent(QHideEvent*) {
  if (modal_loop) modal_loop->quit();
}
