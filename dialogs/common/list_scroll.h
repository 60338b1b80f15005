// The vertical scroll bar beside a list the dialog paints itself (the page list, the layer
// table): its range follows the painted content, and moving it scrolls the list.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/window/window.h"
#include "ui/controls/scrollbox/scrollbox.h"

// Sets the bar for content_h pixels of list shown view_h at a time from top: enabled only when
// there is something to scroll, arrows step by row_h, the track by a view, the thumb sized to
// the shown part; then repaints the bar.
void fit_list_scroll_(xcscrollbox_& vsc, int32_t content_h, int32_t view_h, int32_t top, int32_t row_h);
// Ties the bar to the list: moving the bar stores its value in top and repaints the list; the
// list takes the wheel itself, a notch away from the user stepping the bar up a row and one
// towards the user down. The list's own mouse handler, set before, gets every other event.
void attach_list_scroll_(window_& list, xcscrollbox_& vsc, int32_t& top, std::function<void()> paint);
