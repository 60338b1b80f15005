// The per-top-level tab orders and the focus step along them.
#include "platform/window/tab_chain.h"

#include <QWidget>

#include <map>

#include "platform/window/window_widget.h"

namespace {

struct chain_ {
  std::vector<window_handle_> order;  // handles: a destroyed window simply drops out
  std::function<bool()> moves_focus;
};

std::map<window_handle_, chain_>& chains() {
  static std::map<window_handle_, chain_> all;
  return all;
}

window_* top_level_of(window_* w) {
  while (w && w->kind_() == window_kind_::child && w->parent_()) w = w->parent_();
  return w;
}

std::map<window_handle_, std::function<bool(bool)>>& arrivals() {
  static std::map<window_handle_, std::function<bool(bool)>> all;
  return all;
}

bool shown_in(window_* w, const window_* top) {
  if (!w || !w->widget_()) return false;
  if (top_level_of(w) != top) return false;  // moved out, to a floating window say
  for (window_* up = w; up; up = up->kind_() == window_kind_::child ? up->parent_() : nullptr)
    if (!up->visible_() || !up->enabled_()) return false;
  return true;
}

bool can_take_focus(window_* w, const window_* top) {
  return shown_in(w, top) && w->widget_()->focusPolicy() != Qt::NoFocus;
}

// The place in the order of a window: its own, or that of the nearest window around it.
int32_t place_of(const std::vector<window_*>& order, const window_* w) {
  for (; w; w = w->kind_() == window_kind_::child ? w->parent_() : nullptr)
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == w) return int32_t(i);
  return -1;
}

}  // namespace

void set_tab_order_(window_& top_level, const std::vector<window_*>& order, std::function<bool()> moves_focus) {
  std::erase_if(chains(), [](const auto& e) { return find_window_(e.first) == nullptr; });
  if (order.empty()) {
    chains().erase(top_level.handle_());
    return;
  }
  chain_ c;
  for (window_* w : order)
    if (w) c.order.push_back(w->handle_());
  c.moves_focus = std::move(moves_focus);
  chains()[top_level.handle_()] = std::move(c);
}

void set_tab_arrival_(window_& w, std::function<bool(bool back)> arrive) {
  std::erase_if(arrivals(), [](const auto& e) { return find_window_(e.first) == nullptr; });
  if (arrive)
    arrivals()[w.handle_()] = std::move(arrive);
  else
    arrivals().erase(w.handle_());
}

std::vector<window_*> tab_order_(const window_& top_level) {
  std::vector<window_*> out;
  const auto it = chains().find(top_level.handle_());
  if (it == chains().end()) return out;
  for (window_handle_ h : it->second.order)
    if (window_* w = find_window_(h)) out.push_back(w);
  return out;
}

bool step_tab_focus_(window_& typed_in, bool back) {
  window_* top = top_level_of(&typed_in);
  if (!top) return false;
  const auto it = chains().find(top->handle_());
  if (it == chains().end()) return false;
  // The check may run the owner's code: it reads its state, the order is looked up again.
  if (it->second.moves_focus && !it->second.moves_focus()) return false;
  const std::vector<window_*> order = tab_order_(*top);
  const int32_t n = int32_t(order.size());
  if (n == 0) return false;
  const window_* focused = focused_window_();
  const int32_t place = place_of(order, focused);
  const int32_t at = place >= 0 ? place : back ? 0 : n - 1;  // from outside: the first or the last
  for (int32_t k = 1; k <= n; ++k) {
    window_* w = order[size_t(((at + (back ? -k : k)) % n + n) % n)];
    const auto arrive = arrivals().find(w->handle_());
    if (arrive != arrivals().end()) {
      const std::function<bool(bool)> handler = arrive->second;  // it may change the table
      if (shown_in(w, top) && handler(back)) return true;
      continue;
    }
    if (can_take_focus(w, top)) {
      if (w != focused) w->set_focus_();
      return true;
    }
  }
  return false;  // nothing of the order can take the focus now
}
