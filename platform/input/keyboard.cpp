// Key states, the application-wide key hook and the conversion of Qt key events.
#include "platform/input/keyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <dlfcn.h>

#include <array>

#include "platform/input/key_codes.h"
#include "platform/input/key_map.h"
#include "platform/window/window_widget.h"

namespace {

// Indexed by key_* code and written by note_key. Slot 0 stays false, since 0 means that no key is
// known.
std::array<bool, key_code_count_> key_down{};
bool caps_toggled = false;  // our own count of Caps Lock presses, where the lamp cannot be read
// Kept apart from key_down because it follows Qt's AltGr key itself, whatever code the event ended
// up with.
bool altgr_down = false;
key_hook_fn_ hook;
routes_text_fn_ routes_text;

// Runs before the hook, so a key that the hook swallows still counts as held.
void note_key(const key_event_& k, int qt_key) {
  const bool down = k.type == key_type_::down;
  if (k.key_code > 0 && k.key_code < key_code_count_) key_down[k.key_code] = down;
  if (qt_key == Qt::Key_AltGr) altgr_down = down;
  // Auto-repeats are left out, or holding Caps Lock would flip the count again and again.
  if (down && !k.repeat && k.key_code == key_capital_) caps_toggled = !caps_toggled;
}

// Sees each key event once, before its widget: Qt hands the same event object up the widget
// chain when a widget ignores it, and to the Qt window before its widget.
class input_filter_ : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    // clang-format off
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        // The Qt window gets the event before its widget does; acting there too would handle the
        // key twice.
        if (!o->isWidgetType()) return false;
        auto* qk = static_cast<QKeyEvent*>(e);
        // The address alone does not prove a repeat, as a new event may reuse it, so time, type
        // and key must match too. A repeat gets the first answer again, without another call of
        // the hook or another Caps Lock flip.
        if (qk == last_ && qk->timestamp() == last_stamp_ && qk->type() == last_type_ && qk->key() == last_key_)
          return last_swallowed_;
        last_ = qk;
        last_stamp_ = qk->timestamp();
        last_type_ = qk->type();
        last_key_ = qk->key();
        // Converted before note_key updates altgr_down, so the tracked flag describes the moment
        // before this key: it is not yet set for AltGr's own press and still set for its release.
        key_event_ k = key_event_of_(qk, e->type() == QEvent::KeyPress ? key_type_::down : key_type_::up);
        if (window_widget_* w = window_widget_of_(o); w && w->win()) k.window = w->win()->handle_();
        else if (in_platform_window_(o)) k.window = key_to_platform_window_;
        note_key(k, qk->key());
        last_swallowed_ = false;
        if (hook) {
          key_hook_fn_ h = hook;  // the hook may replace itself
          last_swallowed_ = h(k);
        }
        return last_swallowed_;
      }
      // Without this, a key released elsewhere would count as held until its next release here.
      // caps_toggled stays, being a toggle and not a held key.
      case QEvent::ApplicationDeactivate:
        // Keys released while another program had the keyboard never reach us.
        key_down.fill(false);
        altgr_down = false;
        return false;
      default:
        return false;
    }
    // clang-format on
  }

 private:
  const QKeyEvent* last_ = nullptr;
  quint64 last_stamp_ = 0;
  QEvent::Type last_type_ = QEvent::None;
  int last_key_ = 0;
  bool last_swallowed_ = false;
};

// Reads the lamp through a function looked up at run time, so nothing here links to it by name.
// False means the lamp could not be read, and then `on` is left untouched.
bool x11_caps_lock(bool& on) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return false;
  using fn = int (*)(void*, unsigned int, unsigned int*);
  auto get = reinterpret_cast<fn>(dlsym(RTLD_DEFAULT, "XkbGetIndicatorState"));
  unsigned int state = 0;
  if (!get || get(x11->display(), 0x0100 /* the core keyboard */, &state) != 0) return false;
  on = state & 1;
  return true;
}

}  // namespace

// Before the application object exists this does nothing and a later call can still succeed; after
// the first success further calls return at once. The application owns the filter.
void attach_input_filter_() {
  static input_filter_* filter = nullptr;
  if (filter || !qApp) return;
  filter = new input_filter_();
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

int32_t shift_bits_of_(Qt::KeyboardModifiers mods) {
  int32_t s = 0;
  if (mods & Qt::ShiftModifier) s |= mod_shift_;
  if (mods & Qt::ControlModifier) s |= mod_ctrl_;
  if (mods & Qt::AltModifier) s |= mod_alt_;
  // AltGr counts from either source: Qt's modifier or the tracked key, for setups where the
  // modifier is not reported.
  if ((mods & Qt::GroupSwitchModifier) || altgr_down) s |= mod_altgr_;
  return s;
}

key_event_ key_event_of_(const QKeyEvent* e, key_type_ type) {
  key_event_ k;
  k.type = type;
  int32_t code = injected_key_code_of_(e);
  // An injected code is taken as it is, even 0, with no regard to layout or place.
  if (code < 0) {
    int32_t place = 0;  // the key's place, where the platform tells it
    // The scan code is an X11 key code only on the xcb platform. Elsewhere the place stays 0 and
    // the layout alone decides.
    if (e->nativeScanCode() != 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
      place = key_code_of_x11_(e->nativeScanCode());
    code = key_code_of_layout_(key_code_of_qt_(e->key(), e->modifiers()), place);
  }
  k.key_code = code;
  k.shift = shift_bits_of_(e->modifiers());
  k.repeat = e->isAutoRepeat();
  // Key-up events carry no text. `ch` takes only the first code point, while `text` keeps the
  // whole string; going through UCS-4 keeps a character outside the basic plane in one piece.
  if (type == key_type_::down && !e->text().isEmpty()) {
    const QList<uint> u = e->text().toUcs4();
    if (!u.isEmpty()) k.ch = u.front();
    k.text = e->text().toStdString();
  }
  // Must follow the assignment of `ch`, which decides whether Ctrl+Alt is really AltGr.
  k.shift = typing_shift_bits_(k.shift, k.ch);
  return k;
}

bool key_is_down_(int32_t key_code) { return key_code > 0 && key_code < key_code_count_ && key_down[key_code]; }

// Built from the tracked keys, not from an event. While AltGr is down Alt is not reported, so the
// two never appear together.
int32_t shift_state_() {
  int32_t s = 0;
  if (key_down[key_shift_]) s |= mod_shift_;
  if (key_down[key_control_]) s |= mod_ctrl_;
  if (key_down[key_menu_] && !altgr_down) s |= mod_alt_;
  if (altgr_down) s |= mod_altgr_;
  return s;
}

bool caps_lock_on_() {
  bool on = false;
  if (x11_caps_lock(on)) return on;
  return caps_toggled;
}

void set_key_hook_(key_hook_fn_ h) {
  // The hook is called only from the filter and from hook_typed_text_, so without the filter no
  // real key would reach it.
  attach_input_filter_();
  hook = std::move(h);
}
void remove_key_hook_() { hook = nullptr; }
bool key_hook_installed_() { return static_cast<bool>(hook); }

void set_routes_text_(routes_text_fn_ fn) { routes_text = std::move(fn); }
bool routes_text_(int32_t w) { return w && routes_text && routes_text(w); }

// Hook and routing are asked again for each character, because handling one may remove the hook or
// move the keys elsewhere; the rest of the text is then dropped. The hook's answer is ignored, as
// there is no widget event to hold back.
void hook_typed_text_(int32_t w, const std::u32string& text, int32_t shift) {
  for (const char32_t c : text) {
    if (!hook || !routes_text_(w)) return;
    key_event_ k;
    k.type = key_type_::character;
    k.ch = c;
    k.text = QString::fromUcs4(&c, 1).toStdString();
    k.shift = shift;
    k.window = w;
    key_hook_fn_ h = hook;  // the hook may replace itself
    h(k);
  }
}

void recheck_text_input_() {
  if (routes_text && QApplication::focusWidget()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

// Ctrl or Alt means a shortcut and gives 0. Caps Lock affects letters only, and Shift undoes it:
// 'A' with both gives 'a'.
uint32_t us_character_of_(int32_t c, int32_t shift, bool caps) {
  const bool shifted = shift & mod_shift_;
  if (shift & (mod_ctrl_ | mod_alt_)) return 0;
  if (shift & mod_altgr_) {
    struct altgr {
      int32_t key;
      char32_t lower, upper;
    };
    static constexpr altgr letters[] = {{'A', U'ą', U'Ą'}, {'C', U'ć', U'Ć'}, {'E', U'ę', U'Ę'},
                                        {'L', U'ł', U'Ł'}, {'N', U'ń', U'Ń'}, {'O', U'ó', U'Ó'},
                                        {'S', U'ś', U'Ś'}, {'Z', U'ż', U'Ż'}, {'X', U'ź', U'Ź'}};
    for (const altgr& a : letters)
      if (a.key == c) return shifted != caps ? a.upper : a.lower;
    return 0;
  }
  if (c >= key_a_ && c <= key_z_) return static_cast<uint32_t>((shifted != caps ? 'A' : 'a') + (c - key_a_));
  // The string is indexed by the digit, so Shift with '2' picks index 2, '@'.
  if (c >= key_0_ && c <= key_9_)
    return shifted ? static_cast<uint32_t>(")!@#$%^&*("[c - key_0_]) : static_cast<uint32_t>(c);
  if (c >= key_numpad0_ && c <= key_numpad9_) return static_cast<uint32_t>('0' + (c - key_numpad0_));
  struct punct {
    int32_t code;
    char plain, shifted;
  };
  // clang-format off
  static constexpr punct table[] = {
      {key_space_, ' ', ' '}, {key_oem_1_, ';', ':'}, {key_oem_plus_, '=', '+'},
      {key_oem_comma_, ',', '<'}, {key_oem_minus_, '-', '_'}, {key_oem_period_, '.', '>'},
      {key_oem_2_, '/', '?'}, {key_oem_3_, '`', '~'}, {key_oem_4_, '[', '{'},
      {key_oem_5_, '\\', '|'}, {key_oem_6_, ']', '}'}, {key_oem_7_, '\'', '"'},
      {key_multiply_, '*', '*'}, {key_add_, '+', '+'}, {key_subtract_, '-', '-'},
      {key_decimal_, '.', '.'}, {key_divide_, '/', '/'},
  };
  // clang-format on
  for (const punct& p : table)
    if (p.code == c) return static_cast<uint32_t>(shifted ? p.shifted : p.plain);
  return 0;
}

// Examples: the key marked Z on QWERTZ has the place 'Y' but stays 'Z'. AZERTY's comma on the
// place 'M' stays key_oem_comma_. AZERTY's unshifted 1 key types '&', which the US table calls
// '7', so its place has to win and gives '1'.
int32_t key_code_of_layout_(int32_t by_layout, int32_t by_place) {
  const auto letter = [](int32_t c) { return c >= key_a_ && c <= key_z_; };
  const bool punctuation = by_layout >= key_oem_1_ && by_layout <= key_oem_102_;
  if (letter(by_layout)) return by_layout;
  if (letter(by_place) && punctuation) return by_layout;
  return by_place != 0 ? by_place : by_layout;
}

int32_t typing_shift_bits_(int32_t shift, uint32_t ch) {
  // Control characters and 0 do not count as typed, so a real Ctrl+Alt shortcut keeps its bits.
  const bool printable = ch >= 0x20 && ch != 0x7F && !(ch >= 0x80 && ch < 0xA0);
  // Ctrl and Alt stay set beside the new bit: 2 + 4 becomes 14. Callers must therefore test AltGr
  // before taking the key for a shortcut.
  if (printable && (shift & mod_ctrl_) && (shift & mod_alt_)) return shift | mod_altgr_;
  return shift;
}
