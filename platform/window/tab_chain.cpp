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

bool can_take_focus(window_* w, const window_* top) {
  if (!w || !w->widget_() || w->widget_()->focusPolicy() == Qt::NoFocus) return false;
  if (top_level_of(w) != top) return false;  // moved out, to a floating window say
  for (window_* up = w; up; up = up->kind_() == window_kind_::child ? up->parent_() : nullptr)
    if (!up->visible_() || !up->enabled_()) return false;
  return true;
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
  int32_t at = back ? 0 : n - 1;  // from outside the order: the first or the last
  for (int32_t i = 0; i < n; ++i)
    if (order[size_t(i)] == focused) at = i;
  for (int32_t k = 1; k <= n; ++k) {
    window_* w = order[size_t(((at + (back ? -k : k)) % n + n) % n)];
    if (can_take_focus(w, top)) {
      if (w != focused) w->set_focus_();
      return true;
    }
  }
  return false;  // nothing of the order can take the focus now
}
