// The tab order of a top-level window: Tab typed in it moves the keyboard focus to the next
// window of the order that can take it now, Shift+Tab to the previous one. A top-level window
// without an order leaves Tab to its windows as a key like any other (dialogs step their own).
#pragma once
#include <functional>
#include <vector>

#include "platform/window/window.h"

// Sets the order, replacing any earlier one; an empty order removes it. A window of the order
// takes the focus only while it exists, takes focus at all, is shown and enabled with every
// window up to the top-level one, and still lies inside it. The owner's check runs after the
// key hook has seen the Tab: false leaves that Tab to the focused window as an ordinary key.
void set_tab_order_(window_& top_level, const std::vector<window_*>& order, std::function<bool()> moves_focus = {});
// A window of the order may stand for a place whose focus target shows only on demand (a grid
// whose value box opens over a row): a step that lands on it runs the handler instead of
// focusing the window; the handler puts the focus where it belongs and returns true, or returns
// false and the step goes on to the next window. The windows inside such a window (as inside any
// window of the order) count as its place when a step starts from them. An empty handler
// removes it.
void set_tab_arrival_(window_& w, std::function<bool(bool back)> arrive);
// The windows of the order that exist now, in order.
std::vector<window_*> tab_order_(const window_& top_level);
// A Tab (back: Shift+Tab) typed in a window: moves the focus along the order of its top-level
// window, from the focused window, or from the first or last place when the focus lies outside
// the order. Returns whether the order took the key.
bool step_tab_focus_(window_& typed_in, bool back);
